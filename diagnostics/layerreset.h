#pragma once
// The diagnostics layer back to a fresh start (tests): it keeps no state of
// its own, so this is the shell's reset (which also forgets the registered
// diagnostic window).

void resetDiagnosticsLayer();
