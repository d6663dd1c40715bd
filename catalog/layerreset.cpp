/*
 * Takes the shell back first, then clears the catalogue state that outlives its windows.
 */
#include "catalog/layerreset.h"

#include "catalog/w_catalog.h"
#include "catalog/whatsnew.h"
#include "shell/catalogscreens.h"
#include "shell/layerreset.h"

void resetCatalogLayer()
{
    resetShellLayer();
    resetCatalogScreens();
    w_catalog::resetState();
    whatsnew::firstActivationDone() = false;
}
