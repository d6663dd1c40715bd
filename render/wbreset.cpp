/*
 * Resets static state that outlives any control.
 */
#include "render/wbreset.h"

#include "render/layerreset.h"
#include "render/wb.h"
#include "render/wbqueue.h"

void resetWbLayer()
{
    resetRenderLayer();
    wb::resetTimeouts();
    wb::setPrintDialog(nullptr);
    // Drops held calls unrun; the wait depth stays.
    wbqueue::reset();
}
