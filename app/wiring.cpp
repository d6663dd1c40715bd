#include "app/wiring.h"

#include "content/contenthooks.h"
#include "content/contentwiring.h"
#include "core/hooks.h"
#include "render/renderwiring.h"
#include "shell/clsmenu.h"
#include "shell/shellwiring.h"
#include "shell/testscreens.h"
#include "testing/testingwiring.h"

void wireProgram()
{
    wireContentSeams();
    wireRenderSeams();
    wireShellSeams();
    wireTestingSeams();
}

QStringList unfilledSeams()
{
    QStringList names = hooks::unfilled() + contenthooks::unfilled();
    if (!clsMenu::host())
        names << QStringLiteral("clsMenu::host");
    if (!testScreens())
        names << QStringLiteral("testScreens");
    return names;
}
