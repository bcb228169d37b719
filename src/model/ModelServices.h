#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/AppController.h"
#include "core/AppUsage.h"
#include "core/MemoryCleaner.h"
#include "core/MemoryReader.h"
#include "core/ProcessScanner.h"

// Wall-clock time as seconds since 2001-01-01T00:00:00Z.
double secondsSince2001();

// An action on a row: it runs on a thread of its own, and the step it returns
// runs on the model's thread.
using AppStep = std::function<void()>;  // never empty
using AppAction = std::function<AppStep(const AppUsage&)>;

// Everything the model calls outside itself. The defaults are the real system;
// tests replace members with fakes.
struct ModelServices {
    // Lambdas rather than function pointers: the probes overload these names
    // with forms that take injected inputs.
    std::function<double()> now = secondsSince2001;
    std::function<MemorySnapshot()> readMemory = [] { return MemoryReader::read(); };
    // Both run on the scan's own thread: they read files that other processes control.
    std::function<FootprintsByOwner()> walkProcesses = [] { return ProcessScanner::footprintsByOwner(); };
    std::function<std::vector<AppUsage>(const FootprintsByOwner&)> appsFrom =
        [](const FootprintsByOwner& footprints) { return ProcessScanner::apps(footprints); };
    std::function<int64_t(const std::function<void(double)>&)> runCleaner =
        [](const std::function<void(double)>& progress) { return MemoryCleaner::run(progress); };
    AppAction quitApp = [](const AppUsage& app) {
        AppController::quit(app);
        return AppStep([] {});
    };
    AppAction forceQuitApp = [](const AppUsage& app) {
        AppController::forceQuit(app);
        return AppStep([] {});
    };
    AppAction showApp = [](const AppUsage& app) {
        AppController::show(app);
        return AppStep([] {});
    };
    QString storeFile;  // INI file of the histories; empty for the user's config folder
};
