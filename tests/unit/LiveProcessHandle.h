#pragma once

#include <unistd.h>

#include <string>

#include "platform/linux/ProcessFiles.h"
#include "probes/AppUsage.h"

// The handle of a live process, as the scanner would make it.
inline ProcessHandle liveHandle(pid_t pid)
{
    std::string text;
    readWholeFile("/proc/" + std::to_string(pid) + "/stat", text);
    return {pid, parseProcStat(text).value_or(ProcStat{}).startTime, static_cast<uint32_t>(getuid())};
}
