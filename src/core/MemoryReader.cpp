// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/MemoryReader.h"

#include <algorithm>

namespace {

// 4 critical, 2 warning, 1 normal. Stalls count only while memory is also
// short: a group stalling inside its own memory limit (a container, a limited
// service) stalls on a machine with plenty to spare. A low MemAvailable raises
// the level on its own, and stands alone without PSI.
long pressureLevel(const MemoryCounters& c)
{
    const auto availableBelowPercent = [&](int64_t percent) {
        return c.memAvailable && c.memTotal > 0 && *c.memAvailable * 100 < c.memTotal * percent;
    };
    const auto stalled = [](const std::optional<double>& avg10) { return avg10 && *avg10 >= 10.0; };
    if ((stalled(c.fullAvg10) && availableBelowPercent(20)) || availableBelowPercent(5))
        return 4;
    if ((stalled(c.someAvg10) && availableBelowPercent(30)) || availableBelowPercent(10))
        return 2;
    return 1;
}

}  // namespace

MemorySnapshot MemoryReader::snapshotOf(const MemoryCounters& c) noexcept
{
    MemorySnapshot s;
    s.total = c.memTotal;
    // Without MemTotal the rest of meminfo cannot be trusted either: the
    // breakdown stays 0, as when the statistics cannot be read at all.
    if (c.memTotal > 0) {
        s.app = c.anonPages + c.shmem;
        s.cached = c.activeFile + c.inactiveFile + c.kReclaimable.value_or(c.sReclaimable);
        s.compressed = c.zswap + c.zramUsed;
        // Whatever MemFree and the parts above leave: so the five parts add up to MemTotal.
        s.wired = std::max<int64_t>(0, c.memTotal - c.memFree - s.app - s.cached - s.compressed);
    }
    // zswap's pages hold swap slots but sit in RAM, already counted in compressed.
    s.swapUsed = std::max<int64_t>(0, c.diskSwapUsed - c.zswapped);
    s.pressureLevel = pressureLevel(c);
    return s;
}
