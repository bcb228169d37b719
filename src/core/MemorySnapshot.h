// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// One reading of system memory. Byte counts are signed 64-bit.
// "Used" has exactly one definition: app + wired + compressed.
struct MemorySnapshot {
    enum class Health { good, tight, critical };

    int64_t total = 0;
    int64_t app = 0;
    int64_t wired = 0;
    int64_t compressed = 0;
    int64_t cached = 0;
    int64_t swapUsed = 0;
    long pressureLevel = 1;  // 1 normal, 2 warning, 4 critical

    int64_t usedBytes() const { return app + wired + compressed; }
    // used ÷ total, 0 when total is not positive; neither rounded nor clamped.
    double usedFraction() const;
    double usedPercent() const { return usedFraction() * 100.0; }
    // The percentage users see: rounded half away from zero.
    int64_t usedPercentRounded() const;
    // max(0, total − used − cached)
    int64_t freeBytes() const;
    Health health() const;

    bool operator==(const MemorySnapshot&) const = default;
};
