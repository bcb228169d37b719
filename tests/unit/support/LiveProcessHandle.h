// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <unistd.h>

#include <vector>

#include "platform/linux/processes/ProcWalk.h"
#include "core/AppUsage.h"

// The handle of a live process, as the scanner would make it.
inline ProcessHandle liveHandle(pid_t pid)
{
    return {pid, readProcStat(pid).value_or(ProcStat{}).startTime, static_cast<uint32_t>(getuid())};
}

// A row as the scanner would make it: the owner, then the other processes charged to it.
inline AppUsage liveRow(pid_t owner, const std::vector<pid_t>& owned = {})
{
    AppUsage row;
    row.id = owner;
    row.app = liveHandle(owner);
    row.footprint.processes.push_back(row.app);
    for (const pid_t pid : owned)
        row.footprint.processes.push_back(liveHandle(pid));
    row.footprint.count = static_cast<long>(row.footprint.processes.size());
    return row;
}
