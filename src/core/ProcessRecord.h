// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/AppUsage.h"

// One process as the walk read it: enough to charge its memory to the process
// responsible for it.
struct ProcessRecord {
    ProcessHandle handle;        // pid, start time, uid
    int32_t parent = 0;
    int32_t session = 0;         // session id; equals the pid for a session leader
    // Bytes of memory it holds privately, resident or swapped: its proportional
    // share, pages shared with other processes divided among them (ProcessShares).
    int64_t footprint = 0;
    int64_t statusFootprint = 0;        // the same counting shared pages in full: quick to read
    std::optional<double> shareAge;     // seconds since its share was read; nothing: footprint is statusFootprint
    std::string appUnit;         // identifies its application unit (one per launch); empty when none
    bool userManager = false;    // the user's service manager: the ancestors' search stops there
};
