#pragma once
// How the main window reaches the Create a Test dialog, and how the dialog
// hands the custom test it made on to the test-options window, without the
// shell knowing either screen: the window layers register them at start-up
// (wireProgram). Until one is registered, its call does nothing.

#include <QtGlobal>

#include <functional>

// Shows the Create a Test dialog modally; returns when it has closed.
void registerCreateATest(std::function<void()> show);
// False when no dialog is registered.
bool showCreateATest();
bool hasCreateATest();

// What follows the custom test's session: the test-options window on the
// current session (which the dialog has just made, test type 0).
void registerCustomTestHandover(std::function<void(qint32 sessionId)> handover);
// False when nothing is registered.
bool handOverCustomTest(qint32 sessionId);
bool hasCustomTestHandover();

// Forgets both (tests).
void resetCustomTestScreens();
