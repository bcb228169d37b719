// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The KDE Plasma route: windows as KDE Plasma's compositor lists them to its
// task manager through org_kde_plasma_window_management. KWin offers the
// protocol only to clients whose installed desktop entry asks for it
// (X-KDE-Wayland-Interfaces), and each window there says the pid of its client,
// so a window belongs to a row exactly when that pid is one of the row's
// processes. Show activates (and unminimizes) the window. The route opens its
// own connection to $WAYLAND_DISPLAY.

// What matching needs to know of a listed window.
struct PlasmaWindowInfo {
    uint32_t pid = 0;  // 0 until the compositor says
    bool active = false;
    bool unmapped = false;
};

// The windows (by index) that belong to pids: mapped, with a known pid that is
// one of pids and never ownPid, so Lumora's own windows are never among them.
std::vector<size_t> windowsOfPids(const std::vector<PlasmaWindowInfo>& windows, const std::vector<int32_t>& pids,
                                  int32_t ownPid);
