#pragma once
// The render layer back to a fresh start (tests): the content layer first,
// then the page builders, the template store, the editor flag, the browser
// control's wait times and its queue of held calls.

void resetRenderLayer();
