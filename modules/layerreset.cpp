/*
 * Passes the whole reset on to the render layer's own reset.
 */
#include "modules/layerreset.h"

#include "render/layerreset.h"

void resetModulesLayer() { resetRenderLayer(); }
