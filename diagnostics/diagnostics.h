#pragma once
// The content diagnostics layer: its window registered with the main window.

// Registers the diagnostic window with the shell (called once by the wiring).
void installDiagnostics();
