/*
 * Clears the layer's global state through each module's own reset; a new global needs its call
 * here.
 */
#include "content/layerreset.h"

#include "content/clspaper.h"
#include "content/clsvoting.h"
#include "content/contenthooks.h"
#include "content/notemarkup.h"
#include "core/layerreset.h"

void resetContentLayer()
{
    resetCoreLayer();
    resetGclsVoting();
    resetGclsPaper();
    contenthooks::reset();
    contenttemplates::reset();
}
