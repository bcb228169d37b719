// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/MemoryCleaner.h"

#include <algorithm>

#include "core/Diagnostics.h"

namespace {

// Most swapped pages on Linux sit compressed in RAM (zram, zswap), so growth of
// either counts as the system starting to push memory out.
int64_t swappedOut(const MemorySnapshot& snapshot)
{
    return snapshot.swapUsed + snapshot.compressed;
}

}  // namespace

// Takes chunks one by one until a stop reason is set, gives them all back, then credits the
// difference between the first reading and one taken after the release.
int64_t MemoryCleaner::run(const System& system, const std::function<void(double)>& progress)
{
    const MemorySnapshot start = system.read();
    const int64_t reclaimable = start.cached + start.freeBytes();
    // Half of total memory caps the demand: with 16 GiB total and 10 GiB cached or free, the share
    // gives 8.5 GiB and the target is 8 GiB.
    const int64_t target = std::min(start.total / 2,
        static_cast<int64_t>(targetShare * static_cast<double>(reclaimable)));
    const double startTime = system.seconds();
    const double deadline = startTime + timeLimitSeconds;
    const double denominator = static_cast<double>(std::max<int64_t>(target, 1));

    int64_t allocated = 0;
    const char* stop = nullptr;  // why the demand ended
    while (!stop) {
        // `start` never changes, so this can only end the loop on its first pass, before any chunk
        // is taken.
        if (start.pressureLevel > pressureLimit) {
            stop = "memory pressure at the start";
        } else if (allocated >= target) {
            stop = "target reached";
        } else if (!system.allocateChunk(deadline)) {
            stop = "a chunk could not be had";
        } else {
            // The target is checked before a chunk is taken, so the last one may overshoot: a 100
            // MiB target ends with 128 MiB held, and progress is capped at 1.
            allocated += chunkBytes;
            progress(std::min(static_cast<double>(allocated) / denominator, 1.0));
            const MemorySnapshot now = system.read();
            if (now.pressureLevel > pressureLimit)
                stop = "memory pressure";
            else if (swappedOut(now) > swappedOut(start) + swapGrowthLimit)
                stop = "swap grew past its limit";
            else if (system.seconds() - startTime > timeLimitSeconds)
                stop = "time limit";
        }
    }
    // Every stop reason leads here, and it must come before the final reading, which would
    // otherwise count the held chunks as memory in use.
    system.releaseAll();
    progress(1.0);
    if (diagnosing(DiagnosticArea::cleanup)) {
        diagnose(DiagnosticArea::cleanup, "held " + mebibytes(allocated) + " of a " + mebibytes(target)
            + " target (cached and free: " + mebibytes(reclaimable) + "); stopped: " + stop);
    }
    if (allocated == 0)
        return 0;

    // Gives the counters time to settle after the release, before they are compared with `start`.
    system.sleep(settleSeconds);
    const MemorySnapshot end = system.read();
    const int64_t gained = credit(start, end, allocated);
    if (diagnosing(DiagnosticArea::cleanup)) {
        diagnose(DiagnosticArea::cleanup, "gained " + mebibytes(gained) + " (free memory rose by "
            + mebibytes(end.freeBytes() - start.freeBytes()) + ", the cache fell by "
            + mebibytes(start.cached - end.cached) + ", used memory fell by "
            + mebibytes(start.usedBytes() - end.usedBytes()) + ")");
    }
    return gained;
}

int64_t MemoryCleaner::credit(const MemorySnapshot& before, const MemorySnapshot& after, int64_t displaced)
{
    const int64_t freeGain = after.freeBytes() - before.freeBytes();
    const int64_t cacheDrop = before.cached - after.cached;
    // The smallest of the three wins: free memory up 3 GiB, cache down 2 GiB and 4 GiB held credit
    // 2 GiB. If free memory fell or the cache grew, the result is 0.
    return std::max(int64_t{0}, std::min({freeGain, cacheDrop, displaced}));
}
