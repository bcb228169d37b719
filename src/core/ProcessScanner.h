// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "core/AppDirectory.h"
#include "core/AppUsage.h"
#include "core/ProcessRecord.h"

// Finds the applications using the most memory. footprintsByOwner() and apps()
// read the live system; the platform layer defines them. chargeToOwners() and
// rankApps() hold the logic over injected processes and applications.
struct ProcessScanner {
    // Smaller owners are not listed, and cost no application lookup.
    static constexpr int64_t sizeFloor = int64_t{30} << 20;

    // The live walk: every process charged to its owner.
    static FootprintsByOwner footprintsByOwner();
    // The live mapping: owners above the size floor that are applications, heaviest first.
    static std::vector<AppUsage> apps(const FootprintsByOwner& footprints);

    // Charges each process to the process responsible for it. Lumora's own
    // process (selfPid; 0 for none) stands alone and its workers count for no one.
    static FootprintsByOwner chargeToOwners(const std::vector<ProcessRecord>& processes,
                                            const AppDirectory& directory, int32_t selfPid = 0);
    // Owners above the size floor that `directory` knows as applications, heaviest first.
    static std::vector<AppUsage> rankApps(const FootprintsByOwner& footprints, const AppDirectory& directory);
};
