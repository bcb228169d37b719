// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

#include "core/MemorySnapshot.h"

// Puts the system under a short, bounded memory demand so the kernel gives back
// cache, then returns the bytes it made free (never negative). Blocks for up to ~21 s.
struct MemoryCleaner {
    static constexpr int64_t chunkBytes = int64_t{64} << 20;
    static constexpr double targetShare = 0.85;        // of cached + free memory
    static constexpr long pressureLimit = 1;           // any level above stops the demand
    static constexpr int64_t swapGrowthLimit = int64_t{128} << 20;
    static constexpr double timeLimitSeconds = 20.0;
    static constexpr double settleSeconds = 0.8;

    // What a run takes from the system; tests hand in fakes.
    struct System {
        std::function<MemorySnapshot()> read;
        // Holds one more chunk of chunkBytes, every byte written with random data;
        // false when it cannot be had, or not by `deadline` (on the `seconds` clock):
        // the time limit holds while a chunk is being had, too.
        std::function<bool(double deadline)> allocateChunk;
        // Gives every held chunk back at once; returns when the memory is back.
        std::function<void()> releaseAll;
        std::function<double()> seconds;  // a steady clock, in seconds
        std::function<void(double seconds)> sleep;
    };

    // What a run made free: the memory that went from the cache to free memory
    // between its first and its final reading, never more than its chunks held
    // at their peak (`displaced`), never negative. Memory that programs give back
    // during the run, by ending or shrinking, lowers used memory, not the cache,
    // so it is not counted; nor is program memory pushed out to swap.
    static int64_t credit(const MemorySnapshot& before, const MemorySnapshot& after, int64_t displaced);

    // The live system: MemoryReader, the platform's chunk allocator, a steady clock.
    static int64_t run(const std::function<void(double)>& progress);
    static int64_t run(const System& system, const std::function<void(double)>& progress);
};
