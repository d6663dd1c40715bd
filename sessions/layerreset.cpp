#include "sessions/layerreset.h"

#include "content/layerreset.h"
#include "sessions/clssession.h"

void resetSessionsLayer()
{
    resetContentLayer();
    resetGclsSession();
}
