/*
 * Resets this layer by resetting the shell, nothing more.
 */
#include "community/layerreset.h"

#include "shell/layerreset.h"

void resetCommunityLayer()
{
    resetShellLayer();
}
