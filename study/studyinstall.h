#pragma once
// The study screens' part of the program's wiring: registers the notes
// window and the presentation with the main window's study commands, and
// gives the study screens their roads to the test screens.

void installStudyScreens();
// Forgets the registration and the study layer's one instances (tests).
void resetStudyLayer();
