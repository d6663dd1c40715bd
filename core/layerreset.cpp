/*
 * Puts the core's shared objects and values back one after another. The hooks are emptied last,
 * after the resets of the instances that may have been working with them.
 */
#include "core/layerreset.h"

#include "core/clsdb.h"
#include "core/clsmessage.h"
#include "core/clsoptions.h"
#include "core/clsregistry.h"
#include "core/clsuser.h"
#include "core/clswinpos.h"
#include "core/downloadtrust.h"
#include "core/clsxml.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "platform/layerreset.h"

void resetCoreLayer()
{
    resetPlatformLayer();
    resetGclsUser();
    resetGclsContentDB();
    resetGclsUserDB();
    resetGclsTipsXML();
    resetGclsWhatsNewXML();
    resetGclsMessage();
    resetGclsWinPos();
    resetGclsOptions();
    resetGclsRegistry();
    resetSharedState();
    resetTrustedUpdateKey();
    hooks::reset();
}
