#include "render/layerreset.h"

#include "content/layerreset.h"
#include "render/clseditor.h"
#include "render/clshtmlpages.h"
#include "render/clssmtemplates.h"
#include "render/wb.h"
#include "render/wbqueue.h"

void resetRenderLayer()
{
    resetContentLayer();
    resetGclsHTMLPages();
    resetGclsSMtemplates();
    resetGclsEditor();
    wb::resetTimeouts();
    wbqueue::reset();
}
