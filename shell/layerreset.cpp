/*
 * Runs the resets of the rendering and sessions layers before the shell's own, and passes null
 * where a host or a set of screens is registered through a setter.
 */
#include "shell/layerreset.h"

#include "render/wbreset.h"
#include "sessions/layerreset.h"
#include "shell/clsmenu.h"
#include "shell/communityposts.h"
#include "shell/diagnosescreens.h"
#include "shell/reviewscreens.h"
#include "shell/shellstate.h"
#include "shell/studyscreens.h"
#include "shell/testscreens.h"

void resetShellLayer()
{
    resetWbLayer();
    resetSessionsLayer();
    resetShellState();
    resetGclsMenu();
    clsMenu::setHost(nullptr);
    resetTestScreens();
    resetStudyScreens();
    resetCommunityPosts();
    setDiagnoseScreens(nullptr);
    registerReviewScreens(nullptr);
}
