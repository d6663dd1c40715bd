#include "app/wiring.h"

#include "catalog/cataloginstall.h"
#include "content/contenthooks.h"
#include "content/contentwiring.h"
#include "core/hooks.h"
#include "render/renderwiring.h"
#include "shell/catalogscreens.h"
#include "shell/clsmenu.h"
#include "shell/shellwiring.h"

void wireProgram()
{
    wireContentSeams();
    wireRenderSeams();
    wireShellSeams();
    installCatalogScreens();
}

QStringList unfilledSeams()
{
    QStringList names = hooks::unfilled() + contenthooks::unfilled();
    if (!clsMenu::host())
        names << QStringLiteral("clsMenu::host");
    if (!catalogScreens())
        names << QStringLiteral("catalogScreens");
    return names;
}
