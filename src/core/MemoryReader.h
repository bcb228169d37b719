// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/MemoryCounters.h"
#include "core/MemorySnapshot.h"

// Reads system memory. Stateless; callable from any thread; never fails.
// The platform layer defines read() and pageSize().
struct MemoryReader {
    // The live system. No heap allocation.
    static MemorySnapshot read() noexcept;
    // The snapshot those counters make: the arithmetic alone, no reading.
    static MemorySnapshot snapshotOf(const MemoryCounters& counters) noexcept;
    // Bytes per virtual-memory page; fetched once per process, 0 if unknown.
    static int64_t pageSize() noexcept;
};
