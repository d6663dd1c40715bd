#pragma once
// Ending a process of our own that stopped answering (a page's process of the
// browser engine): the stand-in for terminating it by its handle; and how the
// program's own process keeps its memory.

#include <QtGlobal>

namespace platform {

// Ends the process at once; false when there is none by that id.
bool endProcess(qint64 pid);

// Called first thing in main(). Blocks of up to 32 MiB come from the
// process's heap, and up to 128 MiB freed stays with it: the megabytes of a
// long page, copied a few times as it is written, are then not mapped,
// zeroed and given back afresh on every write (the C library's own choice
// shifted after a series of small pages, and a 3 MB page took 30 ms more).
void keepLargeBlocks();

} // namespace platform
