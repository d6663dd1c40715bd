#include "shell/layerreset.h"

#include "render/wbreset.h"
#include "sessions/layerreset.h"
#include "shell/clsmenu.h"
#include "shell/diagnosescreens.h"
#include "shell/shellstate.h"
#include "shell/testscreens.h"

void resetShellLayer()
{
    resetWbLayer();
    resetSessionsLayer();
    resetShellState();
    resetGclsMenu();
    clsMenu::setHost(nullptr);
    resetTestScreens();
    setDiagnoseScreens(nullptr);
}
