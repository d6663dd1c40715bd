/*
 * Connects the program's layers at start and can report which connections are still missing. One
 * function runs the wiring steps in a fixed order, lowest layer first; the other asks the places
 * that hold the seams what is still empty. Neither keeps state here, so the check reflects
 * whatever the holders contain at the time of the call.
 */
#include "app/wiring.h"

#include "catalog/cataloginstall.h"
#include "community/communitywiring.h"
#include "content/contenthooks.h"
#include "content/contentwiring.h"
#include "core/hooks.h"
#include "diagnostics/diagnosticswiring.h"
#include "modules/moduleswiring.h"
#include "render/renderwiring.h"
#include "shell/catalogscreens.h"
#include "shell/clsmenu.h"
#include "shell/communityposts.h"
#include "shell/diagnosescreens.h"
#include "shell/reviewscreens.h"
#include "shell/shellwiring.h"
#include "shell/studyscreens.h"
#include "shell/testscreens.h"
#include "study/studywiring.h"
#include "testing/testingwiring.h"

void wireProgram()
{
    wireContentSeams();
    wireRenderSeams();
    wireModulesSeams();
    wireShellSeams();
    installCatalogScreens();
    wireTestingSeams();
    wireStudySeams();
    wireDiagnosticsSeams();
    wireCommunitySeams();
}

QStringList unfilledSeams()
{
    // The two hook holders list their own gaps; a seam reached through its own accessor needs a
    // separate test below, or its gap goes unnamed.
    QStringList names = hooks::unfilled() + contenthooks::unfilled();
    if (!clsMenu::host())
        names << QStringLiteral("clsMenu::host");
    if (!catalogScreens())
        names << QStringLiteral("catalogScreens");
    if (!testScreens())
        names << QStringLiteral("testScreens");
    if (!studyScreens())
        names << QStringLiteral("studyScreens");
    if (!diagnoseScreens())
        names << QStringLiteral("diagnoseScreens");
    if (!communityPosts())
        names << QStringLiteral("communityPosts");
    if (!profileDialogOpener())
        names << QStringLiteral("profileDialogOpener");
    if (!reviewScreens())
        names << QStringLiteral("reviewScreens");
    return names;
}
