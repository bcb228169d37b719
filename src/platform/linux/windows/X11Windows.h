#pragma once

#include <cstdint>
#include <vector>

// Top-level windows of a group of processes, reached through the window
// manager's EWMH lists. Each call opens its own connection to $DISPLAY and does
// nothing without an X11 display or a window manager that keeps the lists.

// Asks the window manager to close every top-level window whose _NET_WM_PID is
// one of pids, as its title bar's close button would, so the application may
// ask to save. Returns how many windows were asked.
int closeWindowsOf(const std::vector<int32_t>& pids);

// Asks the window manager to bring forward the most recently stacked top-level
// window whose _NET_WM_PID is one of pids.
void activateWindowOf(const std::vector<int32_t>& pids);
