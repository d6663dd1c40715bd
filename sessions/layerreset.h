#pragma once
// The sessions layer back to a fresh start (tests): the modules layer first
// (the session's question page and answers go through the modules), then the
// current session.

void resetSessionsLayer();
