#include "probes/ProcessScanner.h"

FootprintsByOwner ProcessScanner::footprintsByOwner()
{
    return {};
}

std::vector<AppUsage> ProcessScanner::apps(const FootprintsByOwner&)
{
    return {};
}
