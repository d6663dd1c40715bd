#pragma once
// The shell back to a fresh start (tests): the layers it builds on first
// (the browser control with the rendering layer, and sessions), then the
// shell state, the menu-state manager and its host, and the registered test
// and study screens, diagnostic window and community senders.

void resetShellLayer();
