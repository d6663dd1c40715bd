#pragma once
// The sessions layer back to a fresh start (tests): the content layer first
// (the sessions build on it, not on the pages), then the current session.

void resetSessionsLayer();
