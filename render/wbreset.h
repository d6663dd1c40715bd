#pragma once
// The browser control back to a fresh start (tests): the rendering layer it
// builds on first, then its wait timeouts and its queue of held events.

void resetWbLayer();
