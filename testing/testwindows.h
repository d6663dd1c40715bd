#pragma once
// The windows of a test as loaded in the main window, found by name, and the
// openings that several of them share.

#include <QString>

class Case_study;
class main_mdi;
class performance;
class result;
class testscreen;
class w_help;

// The loaded window, or null.
w_help *optionsWindow(main_mdi *mainWindow);
testscreen *testWindow(main_mdi *mainWindow);
result *resultWindow(main_mdi *mainWindow);
Case_study *caseStudyWindow(main_mdi *mainWindow);
performance *reportWindow(main_mdi *mainWindow);

// The main window's caption for a test of that type: its long name.
QString testCaption(qint16 testType);
// The caption of the current session's test and of its result; a practice
// of the questions of notes (which has no options window) says so.
QString sessionCaption();

// Opens a fresh options window for the current session's test type.
void openOptionsWindow(main_mdi *mainWindow);
// Loads the test window on the current session (a loaded one stays and is
// shown); it closes again at once when the session has no question.
testscreen *openTestWindow(main_mdi *mainWindow);
// Shows the result window of the current session, loading it when needed.
void openResultWindow(main_mdi *mainWindow);
// Opens the case-study and exhibit viewer on the current question; one
// still open shows an earlier question and is closed first.
Case_study *openCaseStudy(main_mdi *mainWindow);
void unloadCaseStudy(main_mdi *mainWindow);
// Shows report kind in the report window, loading it when needed.
void openReportWindow(main_mdi *mainWindow, qint16 kind);
