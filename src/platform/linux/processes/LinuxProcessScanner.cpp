#include "platform/linux/desktop-entries/DesktopIndex.h"
#include "platform/linux/processes/ProcAppDirectory.h"
#include "platform/linux/processes/ProcWalk.h"
#include "core/ProcessScanner.h"

#include <unistd.h>

FootprintsByOwner ProcessScanner::footprintsByOwner()
{
    const std::vector<ProcessRecord> processes = readProcesses("/proc", getuid());
    const std::shared_ptr<const DesktopIndex> index = DesktopIndexCache::session().current();
    return chargeToOwners(processes, ProcAppDirectory("/proc", getuid(), *index, &processes), getpid());
}

std::vector<AppUsage> ProcessScanner::apps(const FootprintsByOwner& footprints)
{
    const std::shared_ptr<const DesktopIndex> index = DesktopIndexCache::session().current();
    return rankApps(footprints, ProcAppDirectory("/proc", getuid(), *index));
}
