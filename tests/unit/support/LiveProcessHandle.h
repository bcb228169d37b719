#pragma once

#include <unistd.h>

#include "platform/linux/processes/ProcWalk.h"
#include "core/AppUsage.h"

// The handle of a live process, as the scanner would make it.
inline ProcessHandle liveHandle(pid_t pid)
{
    return {pid, readProcStat(pid).value_or(ProcStat{}).startTime, static_cast<uint32_t>(getuid())};
}
