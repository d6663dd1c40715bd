#pragma once
// The test screens' part of the program's wiring: registers the test-options,
// test and result windows with the main window's test commands.

void installTestingScreens();
// Forgets the registration (tests).
void resetTestingScreens();
