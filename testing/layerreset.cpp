#include "testing/layerreset.h"

#include "shell/layerreset.h"

void resetTestingLayer()
{
    resetShellLayer();
}
