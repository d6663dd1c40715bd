/*
 * Resets the shell layer first, then drops the waiting browser control.
 */
#include "testing/layerreset.h"

#include "shell/layerreset.h"
#include "testing/result.h"

void resetTestingLayer()
{
    resetShellLayer();
    dropWaitingBrowser(reportWindowsKind());
}
