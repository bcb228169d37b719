// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

// Cap on every byte counter the platform reports: far above any real machine,
// and low enough that the snapshot's sums and differences never overflow.
inline constexpr int64_t kMaxCounterBytes = int64_t{1} << 56;

// The raw counters one memory reading is made of, as the kernel reports them,
// in bytes (0 to kMaxCounterBytes). A counter the kernel does not report is 0,
// or empty where its absence changes the arithmetic.
struct MemoryCounters {
    // /proc/meminfo
    int64_t memTotal = 0;
    int64_t memFree = 0;
    std::optional<int64_t> memAvailable = std::nullopt;  // kernels before 3.14 lack it
    int64_t anonPages = 0;
    int64_t shmem = 0;
    int64_t activeFile = 0;
    int64_t inactiveFile = 0;
    std::optional<int64_t> kReclaimable = std::nullopt;  // kernels before 4.20 lack it
    int64_t sReclaimable = 0;             // stands in for KReclaimable when that is absent
    int64_t zswap = 0;                    // compressed size held by zswap (5.19+)
    int64_t zswapped = 0;                 // swapped-out size of the pages zswap holds

    // Σ mem_used_total of /sys/block/zram*/mm_stat: RAM holding zram's compressed pages
    int64_t zramUsed = 0;
    // Σ Used of the swap areas in /proc/swaps that are not zram devices
    int64_t diskSwapUsed = 0;

    // memory.pressure of the user's slice, else /proc/pressure/memory: avg10
    // in per cent; empty without PSI
    std::optional<double> someAvg10 = std::nullopt;
    std::optional<double> fullAvg10 = std::nullopt;

    bool operator==(const MemoryCounters&) const = default;
};
