#pragma once

#include <cstdint>
#include <functional>

// Puts the system under a short, bounded memory demand so the kernel gives back
// cache, then returns the bytes gained (never negative). Blocks for up to ~21 s.
struct MemoryCleaner {
    static int64_t run(const std::function<void(double)>& progress);
};
