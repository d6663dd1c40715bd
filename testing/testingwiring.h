#pragma once
// The seams that the test screens answer: the main window's Create a Test
// command reaches the dialog through them (shell/customtestscreens.h).
// Called by the program's wiring (wireProgram).

void wireTestingSeams();
