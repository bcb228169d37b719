// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// Identifies one process instance: a pid alone may be reused by a later process.
struct ProcessHandle {
    int32_t pid = 0;
    uint64_t startTime = 0;  // field 22 of /proc/<pid>/stat, clock ticks since boot
    uint32_t uid = 0;
    bool operator==(const ProcessHandle&) const = default;
};

// Memory charged to one owner process by the walk, and the processes charged:
// what Quit, Force Quit and Show of that owner's row act on.
struct Footprint {
    int64_t bytes = 0;
    long count = 0;
    std::vector<ProcessHandle> processes;  // the owner among them
    bool operator==(const Footprint&) const = default;
};

using FootprintsByOwner = std::unordered_map<int32_t, Footprint>;

// One running application and the summed footprint of the processes charged to it.
struct AppUsage {
    int32_t id = 0;                // pid of the owner process
    std::string entry;             // desktop-file id of the entry it was recognised by
    std::string name;              // localised name from the desktop entry
    std::string icon;              // desktop entry Icon: theme name or absolute path; empty when none
    Footprint footprint;           // of the owner and the processes it owns, as the scan charged them
    ProcessHandle app;
};
