/*
 * Passes the layer's reset on to the shared database engine instance.
 */
#include "platform/layerreset.h"

#include "platform/dao/dao.h"

void resetPlatformLayer()
{
    dao::DBEngine::instance().reset();
}
