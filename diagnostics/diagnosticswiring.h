#pragma once
// The seam of the shell that the diagnostics layer answers: the main window's
// diagnose command shows the diagnostic window. Called by the program's
// wiring (wireProgram).

void wireDiagnosticsSeams();
