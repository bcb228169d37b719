#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Windows as KDE Plasma's compositor lists them to its task manager through
// org_kde_plasma_window_management. KWin offers the protocol only to clients
// whose installed desktop entry asks for it (X-KDE-Wayland-Interfaces), and each
// window there says the pid of its client, so a window belongs to a row exactly
// when that pid is one of the row's processes. Each call opens its own
// connection to $WAYLAND_DISPLAY and does nothing without one or where the
// compositor does not offer the protocol.

// Asks the compositor to close every window of pids, as the task manager's
// close would, so the application may ask to save. Returns how many.
int closePlasmaWindowsOf(const std::vector<int32_t>& pids);

// Asks the compositor to activate (and unminimize) a window of pids: the one
// already active, else the last listed. Returns whether there was one.
bool activatePlasmaWindowOf(const std::vector<int32_t>& pids);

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

// Which of the found windows Show raises: the one already active, else the last
// listed (the compositor lists in mapping order); none when none was found.
std::optional<size_t> windowToActivate(const std::vector<PlasmaWindowInfo>& windows, const std::vector<size_t>& found);
