// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FakeSystem.h"

// Answers a model's service calls from this object's fields. The lambdas hold `this` and read the
// fields at each call, so a later change shows in the next answer, and this object must outlive
// the services.
ModelServices FakeSystem::services(const QString& storeFile)
{
    ModelServices services;
    services.now = [this] { return clock; };
    services.readMemory = [this] { return reading; };
    services.walkProcesses = [this] {
        ++walks;
        return FootprintsByOwner{};
    };
    services.appsFrom = [this](const FootprintsByOwner&) { return scanResult; };
    services.runCleaner = [](const std::function<void(double)>& progress) {
        progress(1.0);
        return int64_t(0);
    };
    services.quitApp = recordIn(quits);
    services.forceQuitApp = recordIn(forceQuits);
    services.showApp = recordIn(shows);
    services.storeFile = storeFile;
    return services;
}

AppAction FakeSystem::recordIn(std::vector<ProcessHandle>& calls)
{
    // Works in two stages: the outer call copies the handle out of the row, and the step it
    // returns records that copy when run, so the row may be gone by then.
    return [this, &calls](const AppUsage& app) {
        return [this, &calls, handle = app.app] {
            calls.push_back(handle);
            actionTaken();
        };
    };
}
