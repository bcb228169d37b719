/*
 * Both methods pass a ProcAppDirectory over /proc, built on the session's current desktop index,
 * to an overload that does the work. A local shared_ptr keeps the index alive until that call
 * returns.
 */
#include "platform/linux/DesktopIndex.h"
#include "platform/linux/ProcAppDirectory.h"
#include "platform/linux/ProcWalk.h"
#include "probes/ProcessScanner.h"

FootprintsByOwner ProcessScanner::footprintsByOwner()
{
    const std::vector<ProcessRecord> processes = readProcesses("/proc");
    const std::shared_ptr<const DesktopIndex> index = DesktopIndexCache::session().current();
    return footprintsByOwner(processes, ProcAppDirectory("/proc", *index, &processes));
}

std::vector<AppUsage> ProcessScanner::apps(const FootprintsByOwner& footprints)
{
    const std::shared_ptr<const DesktopIndex> index = DesktopIndexCache::session().current();
    return apps(footprints, ProcAppDirectory("/proc", *index));
}
