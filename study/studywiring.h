#pragma once
// The seams that the study layer answers: the main window's study commands
// reach the notes window and the presentation through the registered study
// screens. Called by the program's wiring (wireProgram).

void wireStudySeams();
