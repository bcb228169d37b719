#include "core/MemoryCleaner.h"

#include <algorithm>

namespace {

// Most swapped pages on Linux sit compressed in RAM (zram, zswap), so growth of
// either counts as the system starting to push memory out.
int64_t swappedOut(const MemorySnapshot& snapshot)
{
    return snapshot.swapUsed + snapshot.compressed;
}

}  // namespace

int64_t MemoryCleaner::run(const System& system, const std::function<void(double)>& progress)
{
    const MemorySnapshot start = system.read();
    const int64_t used0 = start.usedBytes();
    const int64_t free0 = start.freeBytes();
    const int64_t reclaimable = start.cached + free0;
    const int64_t target = std::min(start.total / 2,
        static_cast<int64_t>(targetShare * static_cast<double>(reclaimable)));
    const double startTime = system.seconds();
    const double denominator = static_cast<double>(std::max<int64_t>(target, 1));

    int64_t allocated = 0;
    for (;;) {
        if (start.pressureLevel > pressureLimit)
            break;
        if (allocated >= target)
            break;
        if (!system.allocateChunk())
            break;
        allocated += chunkBytes;
        progress(std::min(static_cast<double>(allocated) / denominator, 1.0));
        const MemorySnapshot now = system.read();
        if (now.pressureLevel > pressureLimit)
            break;
        if (swappedOut(now) > swappedOut(start) + swapGrowthLimit)
            break;
        if (system.seconds() - startTime > timeLimitSeconds)
            break;
    }
    system.releaseAll();
    progress(1.0);
    if (allocated == 0)
        return 0;

    system.sleep(settleSeconds);
    const MemorySnapshot end = system.read();
    return std::max({int64_t{0}, used0 - end.usedBytes(), end.freeBytes() - free0});
}
