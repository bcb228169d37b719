#pragma once

#include "core/AppUsage.h"

// Acts on another application. Each call re-checks the handle and sends nothing
// when the process is gone or the pid now belongs to another process.
struct AppController {
    static void quit(const ProcessHandle& app);       // polite: the app may ask to save
    static void forceQuit(const ProcessHandle& app);  // immediate
    static void show(const ProcessHandle& app);       // bring its window forward
};
