#pragma once
// Where the study windows reach the test screens. The test screens belong to
// another window layer, reached only through the main window's public
// commands; the study layer's install function fills these slots with those
// commands. An empty slot does nothing.

#include <functional>

namespace studyhooks {

// Shows the test window on the current session (a practice the notes window
// has just created).
std::function<void()> &showTestWindow();
// Shows the test-options window for the session's test type (a chapter test
// or quiz of the presentation).
std::function<void()> &showTestOptions();

void reset();

} // namespace studyhooks
