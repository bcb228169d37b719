// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/AppUsage.h"

// One way a desktop offers to close or bring forward another application's
// windows: an X server's window manager, a compositor's taskbar protocol, the
// application's own name on the session bus, a signal. Quit and Show try the
// routes of WindowRoutes.h in order; each route only says what it reaches and
// sends what it is asked to.

// A process of the row as its windows name it. A client writes the pid it knows
// itself by into _NET_WM_PID; inside a sandbox's pid namespace that differs from
// its pid outside, which the X server reports for its connection.
struct WindowOwner {
    int32_t pid = 0;     // in Lumora's pid namespace
    int32_t ownPid = 0;  // in the process's own pid namespace
};

// The row an action is for: the processes charged to it that still run as the
// scan saw them, the owner first. Lumora itself is never one of them.
struct RouteRow {
    std::string entry;                  // desktop-file id of the row's application
    ProcessHandle owner;                // as the scan saw it
    std::vector<WindowOwner> processes;
    std::vector<int32_t> pids() const;
};

enum class RouteAction { close, activate };

// A window of the row that a route reaches, or what stands in for one there
// (the application's name on the bus, its owner process).
struct RouteWindow {
    uint64_t id = 0;      // the route's own name for it
    bool active = false;  // it has the focus
};

// The row's windows a route reaches, oldest (or lowest in the stacking order)
// first; when there is none, why not.
struct RouteReach {
    std::vector<RouteWindow> windows;
    std::string none;
};

class WindowRoute {
public:
    virtual ~WindowRoute() = default;
    // Why this desktop does not offer the route; empty when it does.
    virtual std::string unavailable() const = 0;
    // The row's windows this route can close, or bring forward, here.
    virtual RouteReach reach(const RouteRow& row, RouteAction action) = 0;
    // Asks each window to close, as its close button would, so the application
    // may ask to save. False when the request could not be delivered.
    virtual bool close(const std::vector<RouteWindow>& windows) = 0;
    // Asks for the window to be brought forward with the focus. False when the
    // request could not be delivered.
    virtual bool activate(const RouteWindow& window) = 0;
};

// Which of a route's windows Show brings forward: the one that has the focus,
// else the last listed (the most recently mapped, or the topmost). `windows`
// holds one at least.
const RouteWindow& windowToRaise(const std::vector<RouteWindow>& windows);
