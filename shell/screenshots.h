#pragma once
// Pictures of the program for its documentation: the main window on the open
// package, the package list, the about window, the preferences and the share
// settings, the annotation dialogs and the profile, the Create a Test dialog, the screens of a test (options,
// question, the test-paper printing, item review, result, review), the
// test history and readiness reports over several finished tests, the
// diagnostic window after a run on the open package and the exit page, saved
// as PNG files. Used only when the program is started for that purpose.

#include <QString>

class main_mdi;

// Takes the pictures one after the other, then ends the program.
void takeScreenshots(main_mdi *mainWindow, const QString &folder);
