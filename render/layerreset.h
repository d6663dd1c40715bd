#pragma once
// The render layer back to a fresh start (tests): the content layer first,
// then the page builders, the template store and the editor flag. The
// browser control has its own reset (render/wbreset.h).

void resetRenderLayer();
