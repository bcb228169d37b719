// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/AppUsage.h"
#include "core/MemorySnapshot.h"

// Wall-clock time as seconds since 2001-01-01T00:00:00Z.
double secondsSince2001();

// An action on a row: it runs on a thread of its own, and the step it returns
// runs on the model's thread.
using AppStep = std::function<void()>;  // never empty
using AppAction = std::function<AppStep(const AppUsage&)>;

// Everything the model calls outside itself, each one set: the application
// hands in the live system (app/LiveServices), tests hand in fakes.
struct ModelServices {
    std::function<double()> now;  // seconds since 2001-01-01T00:00:00Z
    std::function<MemorySnapshot()> readMemory;
    // Both run on the scan's own thread: they read files that other processes control.
    std::function<FootprintsByOwner()> walkProcesses;
    std::function<std::vector<AppUsage>(const FootprintsByOwner&)> appsFrom;
    std::function<int64_t(const std::function<void(double)>&)> runCleaner;
    AppAction quitApp;
    AppAction forceQuitApp;
    AppAction showApp;
    QString storeFile;  // INI file of the histories; empty for the user's config folder
};
