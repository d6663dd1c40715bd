#include "shell/layerreset.h"

#include "render/layerreset.h"
#include "sessions/layerreset.h"
#include "shell/clsmenu.h"
#include "shell/diagnosescreens.h"
#include "shell/shellstate.h"

void resetShellLayer()
{
    resetRenderLayer();
    resetSessionsLayer();
    resetShellState();
    resetGclsMenu();
    clsMenu::setHost(nullptr);
    setDiagnoseScreens(nullptr);
}
