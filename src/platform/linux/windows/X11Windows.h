#pragma once

#include <cstdint>
#include <vector>

// Top-level windows of a group of processes, reached through the window
// manager's EWMH lists. Each call opens its own connection to $DISPLAY and does
// nothing without an X11 display or a window manager that keeps the lists.

// A process as its windows name it. A client writes the pid it knows itself by
// into _NET_WM_PID; inside a sandbox's pid namespace that differs from its pid
// outside, which the X server reports for its connection.
struct WindowOwner {
    int32_t pid = 0;     // in Lumora's pid namespace
    int32_t ownPid = 0;  // in the process's own pid namespace
};

// Asks the window manager to close every top-level window of the processes, as
// its title bar's close button would, so the application may ask to save.
// Returns how many windows were asked.
int closeWindowsOf(const std::vector<WindowOwner>& processes);

// Asks the window manager to bring forward the most recently stacked top-level
// window of the processes. Returns whether there was one.
bool activateWindowOf(const std::vector<WindowOwner>& processes);
