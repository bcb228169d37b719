#pragma once

#include "probes/MemorySnapshot.h"

// Reads system memory. Stateless; callable from any thread; never fails.
// The platform layer supplies the definitions.
struct MemoryReader {
    static MemorySnapshot read();
    static int64_t pageSize();
};
