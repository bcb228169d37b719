#pragma once

#include <vector>

#include "core/AppDirectory.h"
#include "core/AppUsage.h"
#include "core/ProcessRecord.h"

// Finds the applications using the most memory. The no-argument walk and the
// one-argument mapping use the live system; the platform layer defines them.
// The overloads hold the logic over injected processes and applications.
struct ProcessScanner {
    static FootprintsByOwner footprintsByOwner();
    // Owners above the size floor that are applications, heaviest first.
    static std::vector<AppUsage> apps(const FootprintsByOwner& footprints);

    // Charges each process to the process responsible for it.
    static FootprintsByOwner footprintsByOwner(const std::vector<ProcessRecord>& processes,
                                               const AppDirectory& directory);
    static std::vector<AppUsage> apps(const FootprintsByOwner& footprints,
                                      const AppDirectory& directory);
};
