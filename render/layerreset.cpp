/*
 * Runs the four resets in a fixed order, the content layer's before the rest.
 */
#include "render/layerreset.h"

#include "content/layerreset.h"
#include "render/clseditor.h"
#include "render/clshtmlpages.h"
#include "render/clssmtemplates.h"

void resetRenderLayer()
{
    resetContentLayer();
    resetGclsHTMLPages();
    resetGclsSMtemplates();
    resetGclsEditor();
}
