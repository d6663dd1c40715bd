#include "platform/process.h"

#include <csignal>
#include <sys/types.h>

namespace platform {

bool endProcess(qint64 pid)
{
    // Never a process group or every process: only one real id.
    if (pid <= 0)
        return false;
    return ::kill(static_cast<pid_t>(pid), SIGKILL) == 0;
}

} // namespace platform
