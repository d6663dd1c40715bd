#pragma once
// In normal use the program prints nothing. The browser engine and Qt report
// a few harmless things on every start (the engine's GL set-up, or that it
// draws in software, its sandbox turned off when run as root, a missing
// runtime folder, and the engine's own log lines); those are dropped. Every other warning and error still
// goes to standard error, and QT_LOGGING_RULES or a --log-level in
// QTWEBENGINE_CHROMIUM_FLAGS set by the user still win.
//
// Call before the application object is made.

void quietKnownMessages();
