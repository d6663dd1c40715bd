/*
 * Runs the modules reset before the session reset, keeping no state.
 */
#include "sessions/layerreset.h"

#include "modules/layerreset.h"
#include "sessions/clssession.h"

void resetSessionsLayer()
{
    resetModulesLayer();
    resetGclsSession();
}
