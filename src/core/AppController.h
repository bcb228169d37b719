// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AppUsage.h"

// Acts on another application: on the processes its row was charged with in the
// last scan, never on any other. Each call re-checks every handle and leaves
// alone a process that is gone or whose pid now belongs to another process.
//
// Every call may block: it reads /proc, which can stall behind a process that
// holds its own files, and waits for the window system and the session bus (for
// an application's answer, two seconds at most). Make it off the GUI thread.
struct AppController {
    static void quit(const AppUsage& app);       // polite: the app may ask to save
    static void show(const AppUsage& app);       // bring its window forward
    static void forceQuit(const AppUsage& app);  // immediate, through pidfds
};
