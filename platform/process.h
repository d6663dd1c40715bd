#pragma once
// Ending a process of our own that stopped answering (a page's process of the
// browser engine): the stand-in for terminating it by its handle.

#include <QtGlobal>

namespace platform {

// Ends the process at once; false when there is none by that id.
bool endProcess(qint64 pid);

} // namespace platform
