#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "probes/AppController.h"
#include "probes/AppUsage.h"
#include "probes/MemoryCleaner.h"
#include "probes/MemoryReader.h"
#include "probes/ProcessScanner.h"

// Wall-clock time as seconds since 2001-01-01T00:00:00Z.
double secondsSince2001();

// Everything the model calls outside itself. The defaults are the real system;
// tests replace members with fakes.
struct ModelServices {
    std::function<double()> now = secondsSince2001;
    std::function<MemorySnapshot()> readMemory = MemoryReader::read;
    std::function<FootprintsByOwner()> walkProcesses = ProcessScanner::footprintsByOwner;
    std::function<std::vector<AppUsage>(const FootprintsByOwner&)> appsFrom = ProcessScanner::apps;
    std::function<int64_t(const std::function<void(double)>&)> runCleaner = MemoryCleaner::run;
    std::function<void(const ProcessHandle&)> quitApp = AppController::quit;
    std::function<void(const ProcessHandle&)> forceQuitApp = AppController::forceQuit;
    std::function<void(const ProcessHandle&)> showApp = AppController::show;
    QString storeFile;  // INI file of the histories; empty for the user's config folder
};
