// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include "core/MemoryCounters.h"

// Reads the memory counters from a /proc tree and a /sys tree: the live ones
// or captured copies. Memory pressure is the slice of the user `uid` where
// cgroup v2 has one, else the machine's. A file that is missing, unreadable or
// malformed leaves its counters neutral. No heap allocation.
MemoryCounters readMemoryCounters(const char* procRoot, const char* sysRoot, uid_t uid) noexcept;
