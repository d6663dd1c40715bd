#pragma once
// Shared state of the program that the shell sets and the screens read.

#include <QString>

// The screen in front: "test", "review", "temp", "result", "performance",
// "readiness", "exit", "studynotesreview" or empty (the start page).
QString &currentScreen();
// Which of the notes, content-review and presentation windows is in use.
bool &isNotesOpen();
bool &isReviewOpen();
bool &isPresentationOpen();
// A downloaded installer waits to be started when the program ends.
bool &engineUpgradePending();
// The comment handed to the comment dialog and back.
QString &myCommentText();

// Back to the values at start (tests).
void resetShellState();
