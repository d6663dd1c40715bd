#pragma once
// The core layer back to a fresh start (tests): the platform layer first,
// then every global instance, the shared state and the seams of hooks.h.

void resetCoreLayer();
