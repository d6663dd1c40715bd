#pragma once
// The seam that the test screens answer: the main window's test commands
// reach the Create a Test dialog and the test-options, test and result
// windows through them (shell/testscreens.h). Called by the program's wiring
// (wireProgram).

void wireTestingSeams();
