#include "testing/layerreset.h"

#include "shell/layerreset.h"
#include "testing/keptbrowser.h"

void resetTestingLayer()
{
    resetShellLayer();
    dropWaitingBrowser();
}
