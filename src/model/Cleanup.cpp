// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Cleanup.h"

#include <algorithm>
#include <limits>

// Reduces a clean-up list to two figures, the sum and the largest single amount. When an addition
// overflows, the sum is pinned to the int64_t limit in the direction of the record that caused it,
// and later records are added from there.
int64_t totalFreed(const QList<Cleanup>& cleanups)
{
    int64_t total = 0;
    for (const Cleanup& cleanup : cleanups) {
        if (__builtin_add_overflow(total, cleanup.freed, &total))
            total = cleanup.freed > 0 ? std::numeric_limits<int64_t>::max()
                                      : std::numeric_limits<int64_t>::min();
    }
    return total;
}

int64_t bestCleanup(const QList<Cleanup>& cleanups)
{
    if (cleanups.isEmpty())
        return 0;
    // std::ranges::max needs at least one element, hence the early return above.
    return std::ranges::max(cleanups, {}, &Cleanup::freed).freed;
}
