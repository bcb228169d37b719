#include "core/ProcessScanner.h"

#include <algorithm>

#include "core/ProcessOwners.h"

namespace {

// Smaller owners are not listed, and cost no application lookup.
constexpr int64_t kSizeFloor = 30LL * 1024 * 1024;

}  // namespace

FootprintsByOwner ProcessScanner::chargeToOwners(const std::vector<ProcessRecord>& processes,
                                                 const AppDirectory& directory)
{
    ProcessOwners owners(processes, directory);
    FootprintsByOwner result;
    for (const ProcessRecord& p : processes) {
        Footprint& f = result[owners.ownerOf(p)];
        f.bytes += p.footprint;
        f.count += 1;
    }
    return result;
}

std::vector<AppUsage> ProcessScanner::rankApps(const FootprintsByOwner& footprints, const AppDirectory& directory)
{
    std::vector<AppUsage> result;
    for (const auto& [pid, footprint] : footprints) {
        if (footprint.bytes <= kSizeFloor)
            continue;
        std::optional<AppIdentity> app = directory.find(pid);
        if (!app || app->name.empty())
            continue;
        AppUsage usage;
        usage.id = pid;
        usage.name = std::move(app->name);
        usage.icon = std::move(app->icon);
        usage.bytes = footprint.bytes;
        usage.processCount = footprint.count;
        usage.app = app->handle;
        result.push_back(std::move(usage));
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const AppUsage& a, const AppUsage& b) { return a.bytes > b.bytes; });
    return result;
}
