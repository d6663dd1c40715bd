#pragma once
// The seams that the shell answers: the package model resetting the menus,
// refreshing the package list and captioning the web-site item; the database
// access unloading the splash; the menu-state manager's host. Each reaches
// the main window while it exists (main_mdi::instance()) and does nothing
// before and after it. Called by the program's wiring (wireProgram).

void wireShellSeams();
