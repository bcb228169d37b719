// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <span>
#include <string>

#include "core/AppUsage.h"
#include "platform/linux/windows/WindowRoute.h"

// A route as the table lists it: its name in the log, and how to open it on
// this desktop (a connection of its own for the length of one action).
struct RouteEntry {
    const char* name;
    std::unique_ptr<WindowRoute> (*open)();
};

// Every route Quit and Show may take, most precise first. A new desktop is a
// route in a file of its own and one line here.
std::span<const RouteEntry> windowRoutes();

// Closes the row's windows (Quit) or brings one forward (Show) through the first
// route that is offered here, reaches a window of the row and delivers the
// request; the routes after it are not opened. Each route sees only the row's
// processes that still run as the scan saw them. Says under lumora.windows which
// route answered and why each one before it passed. Returns the name of the
// route that answered, empty when none did.
std::string actThroughRoutes(std::span<const RouteEntry> routes, const AppUsage& app, RouteAction action);
