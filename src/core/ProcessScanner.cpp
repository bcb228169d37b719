// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ProcessScanner.h"

#include <algorithm>

#include "core/Diagnostics.h"
#include "core/ProcessOwners.h"

FootprintsByOwner ProcessScanner::chargeToOwners(const std::vector<ProcessRecord>& processes,
                                                 const AppDirectory& directory, int32_t selfPid)
{
    // Built anew for each call, so its stored directory answers last for one walk only.
    ProcessOwners owners(processes, directory, selfPid);
    FootprintsByOwner result;
    for (const ProcessRecord& p : processes) {
        const std::optional<int32_t> owner = owners.ownerOf(p);
        // Lumora's workers have no owner, and their memory is left out of the result altogether.
        if (!owner)
            continue;
        Footprint& f = result[*owner];
        f.bytes += p.footprint;
        f.count += 1;
        f.processes.push_back(p.handle);
    }
    return result;
}

std::vector<AppUsage> ProcessScanner::rankApps(const FootprintsByOwner& footprints, const AppDirectory& directory)
{
    std::vector<AppUsage> result;
    const bool diagnosed = diagnosing(DiagnosticArea::apps);
    size_t underFloor = 0;
    for (const auto& [pid, footprint] : footprints) {
        // The floor itself is excluded: an owner of exactly 30 MiB, 31457280 bytes, is not listed.
        // Testing this before the directory lookup spares the many small owners its cost.
        if (footprint.bytes <= sizeFloor) {
            ++underFloor;
            continue;
        }
        std::optional<AppIdentity> app = directory.find(pid);
        // An entry without a name is dropped like no entry at all; the log line tells the two
        // apart.
        if (!app || app->name.empty()) {
            if (diagnosed) {
                diagnose(DiagnosticArea::apps, "not listed: pid " + std::to_string(pid) + ", "
                    + mebibytes(footprint.bytes) + " in " + std::to_string(footprint.count) + " processes: "
                    + (app ? "its entry " + app->entry + " has no name" : "no desktop entry matched"));
            }
            continue;
        }
        AppUsage usage;
        usage.id = pid;
        usage.entry = std::move(app->entry);
        usage.name = std::move(app->name);
        usage.icon = std::move(app->icon);
        usage.footprint = footprint;
        // This handle comes from the directory, not from the footprint's list of processes.
        // OomBlame compares it between scans to tell whether an application is still there.
        usage.app = app->handle;
        result.push_back(std::move(usage));
    }
    // Owners of equal size keep the order in which the footprints were visited.
    std::stable_sort(result.begin(), result.end(),
                     [](const AppUsage& a, const AppUsage& b) { return a.footprint.bytes > b.footprint.bytes; });
    // The two counts need not add up to the owners: of 12 with 5 listed and 4 under the floor, the
    // other 3 each got a "not listed" line above.
    if (diagnosed) {
        diagnose(DiagnosticArea::apps, std::to_string(footprints.size()) + " owners: " + std::to_string(result.size())
            + " listed, " + std::to_string(underFloor) + " at or under " + mebibytes(sizeFloor));
    }
    return result;
}
