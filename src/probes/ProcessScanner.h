#pragma once

#include <vector>

#include "probes/AppUsage.h"

// Finds the applications using the most memory. The no-argument walk reads the
// live system; the platform layer supplies its definition.
struct ProcessScanner {
    static FootprintsByOwner footprintsByOwner();
    // Owners above the size floor that are applications, heaviest first.
    static std::vector<AppUsage> apps(const FootprintsByOwner& footprints);
};
