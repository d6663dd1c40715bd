#pragma once
// The shell back to a fresh start (tests): the layers it builds on first
// (render and sessions), then the shell state, the menu-state manager and its
// host, and the registered diagnostic window.

void resetShellLayer();
