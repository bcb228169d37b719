// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/AppController.h"

#include <signal.h>

#include "platform/linux/processes/ProcessFd.h"
#include "platform/linux/windows/WindowRoutes.h"

// Quit and Show go through the first route of windowRoutes() that reaches the
// row. Force Quit needs no window: SIGKILL through each process's pidfd.

void AppController::quit(const AppUsage& app)
{
    if (ProcessFd::open(app.app).valid())
        actThroughRoutes(windowRoutes(), app, RouteAction::close);
}

// A sandbox's outer process may die alone and leave the application inside
// running: every process of the row goes.
void AppController::forceQuit(const AppUsage& app)
{
    ProcessFd::open(app.app).signal(SIGKILL);
    for (const ProcessHandle& process : app.footprint.processes) {
        if (process != app.app)
            ProcessFd::open(process).signal(SIGKILL);
    }
}

void AppController::show(const AppUsage& app)
{
    if (ProcessFd::open(app.app).valid())
        actThroughRoutes(windowRoutes(), app, RouteAction::activate);
}
