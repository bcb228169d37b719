// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/MemorySnapshot.h"

#include <algorithm>
#include <cmath>

// Derives the percentage, free memory and health from one reading, all resting on usedBytes() so
// they cannot disagree about what is used.
double MemorySnapshot::usedFraction() const
{
    if (total <= 0)
        return 0.0;
    return static_cast<double>(usedBytes()) / static_cast<double>(total);
}

int64_t MemorySnapshot::usedPercentRounded() const
{
    return static_cast<int64_t>(std::round(usedPercent()));  // std::round: halves away from zero
}

int64_t MemorySnapshot::freeBytes() const
{
    return std::max<int64_t>(0, total - usedBytes() - cached);
}

MemorySnapshot::Health MemorySnapshot::health() const
{
    // Tested before the total, so a reading without one can still be critical.
    if (pressureLevel > 3)
        return Health::critical;
    if (total <= 0)
        return pressureLevel > 1 ? Health::tight : Health::good;
    const double used = usedFraction();
    // The bounds are strict: exactly 0.92 is still tight, and exactly 0.8 is good at normal
    // pressure.
    if (used > 0.92)
        return Health::critical;
    if (pressureLevel > 1 || used > 0.8)
        return Health::tight;
    return Health::good;
}
