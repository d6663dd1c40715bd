#include "app/wiring.h"

#include "content/contenthooks.h"
#include "content/contentwiring.h"
#include "core/hooks.h"
#include "diagnostics/diagnosticswiring.h"
#include "modules/moduleswiring.h"
#include "render/renderwiring.h"
#include "shell/clsmenu.h"
#include "shell/diagnosescreens.h"
#include "shell/shellwiring.h"

void wireProgram()
{
    wireContentSeams();
    wireRenderSeams();
    wireModulesSeams();
    wireShellSeams();
    wireDiagnosticsSeams();
}

QStringList unfilledSeams()
{
    QStringList names = hooks::unfilled() + contenthooks::unfilled();
    if (!clsMenu::host())
        names << QStringLiteral("clsMenu::host");
    if (!diagnoseScreens())
        names << QStringLiteral("diagnoseScreens");
    return names;
}
