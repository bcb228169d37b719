// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/windows/WindowRoute.h"

#include <algorithm>

std::vector<int32_t> RouteRow::pids() const
{
    std::vector<int32_t> pids;
    for (const WindowOwner& process : processes)
        pids.push_back(process.pid);
    return pids;
}

const RouteWindow& windowToRaise(const std::vector<RouteWindow>& windows)
{
    // The result refers into `windows`, so it lasts no longer than that vector. If several are
    // active, the first wins; back() needs a non-empty list.
    const auto active = std::ranges::find_if(windows, &RouteWindow::active);
    return active != windows.end() ? *active : windows.back();
}
