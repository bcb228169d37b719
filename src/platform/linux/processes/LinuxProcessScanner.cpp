#include "platform/linux/desktop-entries/DesktopIndex.h"
#include "platform/linux/processes/ProcAppDirectory.h"
#include "platform/linux/processes/ProcWalk.h"
#include "core/ProcessScanner.h"

FootprintsByOwner ProcessScanner::footprintsByOwner()
{
    const std::vector<ProcessRecord> processes = readProcesses("/proc");
    const std::shared_ptr<const DesktopIndex> index = DesktopIndexCache::session().current();
    return chargeToOwners(processes, ProcAppDirectory("/proc", *index, &processes));
}

std::vector<AppUsage> ProcessScanner::apps(const FootprintsByOwner& footprints)
{
    const std::shared_ptr<const DesktopIndex> index = DesktopIndexCache::session().current();
    return rankApps(footprints, ProcAppDirectory("/proc", *index));
}
