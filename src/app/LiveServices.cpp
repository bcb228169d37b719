// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LiveServices.h"

#include "core/AppController.h"
#include "core/MemoryCleaner.h"
#include "core/MemoryReader.h"
#include "core/ProcessScanner.h"

namespace {

// A row action whose step has nothing to do on the model's thread.
AppAction stepless(void (*act)(const AppUsage&))
{
    return [act](const AppUsage& app) {
        act(app);
        return AppStep([] {});
    };
}

}  // namespace

ModelServices liveServices()
{
    // Lambdas rather than function pointers: the probes overload these names
    // with forms that take injected inputs.
    return {
        .now = secondsSince2001,
        .readMemory = [] { return MemoryReader::read(); },
        .walkProcesses = [] { return ProcessScanner::footprintsByOwner(); },
        .appsFrom = [](const FootprintsByOwner& footprints) { return ProcessScanner::apps(footprints); },
        .runCleaner = [](const std::function<void(double)>& progress) { return MemoryCleaner::run(progress); },
        .quitApp = stepless(AppController::quit),
        .forceQuitApp = stepless(AppController::forceQuit),
        .showApp = stepless(AppController::show),
        .storeFile = {},  // the user's config folder
    };
}
