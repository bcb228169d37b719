#pragma once

#include <functional>

#include "core/AppUsage.h"

// Acts on another application: on the processes its row was charged with in the
// last scan, never on any other. Each call re-checks every handle and leaves
// alone a process that is gone or whose pid now belongs to another process.
//
// Quit and Show run in two steps. The call reads /proc, which can block behind a
// process that holds its own files, and asks the window system: make it off the
// GUI thread. The step it returns asks the session bus where no window answered:
// run it on the thread whose event loop gets the bus's answers.
struct AppController {
    using Step = std::function<void()>;  // never empty

    [[nodiscard]] static Step quit(const AppUsage& app);       // polite: the app may ask to save
    [[nodiscard]] static Step show(const AppUsage& app);       // bring its window forward
    static void forceQuit(const AppUsage& app);  // immediate, through pidfds
};
