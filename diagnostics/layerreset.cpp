/*
 * Resets this layer by passing the call to the shell's reset.
 */
#include "diagnostics/layerreset.h"

#include "shell/layerreset.h"

void resetDiagnosticsLayer()
{
    resetShellLayer();
}
