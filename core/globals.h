#pragma once
// Shared state set by the start-up and read everywhere.

#include <QString>

// The program folder, without a trailing "/".
QString &appPath();
// The per-user data folder, without a trailing "/".
QString &dataFolder();
// The web base address of the maker's server, ending in "/".
QString &siteURL();

// Back to the values before start-up (tests).
void resetSharedState();
