#include "app/wiring.h"

#include "content/contenthooks.h"
#include "content/contentwiring.h"
#include "core/hooks.h"
#include "diagnostics/diagnosticswiring.h"
#include "render/renderwiring.h"
#include "shell/clsmenu.h"
#include "shell/customtestscreens.h"
#include "shell/diagnosescreens.h"
#include "shell/shellwiring.h"
#include "testing/testingwiring.h"

void wireProgram()
{
    wireContentSeams();
    wireRenderSeams();
    wireShellSeams();
    wireTestingSeams();
    wireDiagnosticsSeams();
}

QStringList unfilledSeams()
{
    QStringList names = hooks::unfilled() + contenthooks::unfilled();
    if (!clsMenu::host())
        names << QStringLiteral("clsMenu::host");
    if (!hasCreateATest())
        names << QStringLiteral("createATest");
    if (!diagnoseScreens())
        names << QStringLiteral("diagnoseScreens");
    return names;
}
