// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/desktop-entries/DesktopIndex.h"
#include "platform/linux/processes/ProcAppDirectory.h"
#include "platform/linux/processes/ProcWalk.h"
#include "platform/linux/processes/ProcessCache.h"
#include "platform/linux/processes/ShareReader.h"
#include "core/ProcessScanner.h"

#include <unistd.h>

// Answers ProcessScanner from the live /proc for the user running the program: footprintsByOwner()
// walks the processes and charges them to owners, apps() ranks the result, and both go through the
// session's process cache and desktop index.
FootprintsByOwner ProcessScanner::footprintsByOwner()
{
    ProcessCache& cache = ProcessCache::session();
    const std::vector<ProcessRecord> processes = readProcessesWithShares("/proc", getuid(), sessionShares(), &cache);
    const std::shared_ptr<const DesktopIndex> index = DesktopIndexCache::session().current();
    // Must come before the matching below: the cache keeps matches only for the index it holds.
    cache.useIndex(index);
    return chargeToOwners(processes, ProcAppDirectory("/proc", getuid(), *index, &processes, &cache), getpid());
}

std::vector<AppUsage> ProcessScanner::apps(const FootprintsByOwner& footprints)
{
    const std::shared_ptr<const DesktopIndex> index = DesktopIndexCache::session().current();
    // Without walked processes, find() reads each pid from /proc again.
    return rankApps(footprints, ProcAppDirectory("/proc", getuid(), *index, nullptr, &ProcessCache::session()));
}
