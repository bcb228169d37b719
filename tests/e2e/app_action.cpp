// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs Lumora's Show or Quit on a running application as its row would, for the
// end-to-end tests: a row offers Show only in its context menu, which needs a
// pointer, and a headless compositor has none.
//
// Usage: app_action show|quit DESKTOP_ID PID
#include <QCoreApplication>

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "core/AppController.h"
#include "platform/linux/processes/ProcWalk.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);  // for the session bus
    if (argc != 4 || (std::strcmp(argv[1], "show") != 0 && std::strcmp(argv[1], "quit") != 0))
        return 2;
    const int32_t pid = std::atoi(argv[3]);
    const std::optional<ProcStat> stat = readProcStat(pid);
    if (!stat)
        return 1;
    AppUsage usage;
    usage.id = pid;
    usage.entry = argv[2];
    usage.app = {pid, stat->startTime, static_cast<uint32_t>(getuid())};
    usage.footprint.processes = {usage.app};
    if (std::strcmp(argv[1], "show") == 0)
        AppController::show(usage);
    else
        AppController::quit(usage);
    return 0;
}
