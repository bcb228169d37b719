#pragma once

#include "core/MemoryCounters.h"

// Reads the memory counters from a /proc tree and a /sys tree: the live ones
// or captured copies. A file that is missing, unreadable or malformed leaves
// its counters neutral. No heap allocation.
MemoryCounters readMemoryCounters(const char* procRoot, const char* sysRoot) noexcept;
