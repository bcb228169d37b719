#include "core/AppController.h"

#include <signal.h>

#include "platform/linux/processes/ProcessFd.h"
#include "platform/linux/processes/ProcWalk.h"
#include "platform/linux/windows/X11Windows.h"

namespace {

// The row's processes that still run as the scan saw them, as their windows
// name them. Lumora never is one: the scan charges it to no other row.
std::vector<WindowOwner> windowOwnersOf(const AppUsage& app)
{
    std::vector<WindowOwner> owners;
    for (const ProcessHandle& process : app.processes) {
        const std::optional<ProcStat> stat = readProcStat(process.pid);
        const std::optional<ProcStatus> status = readProcStatus(process.pid);
        if (stat && status && stat->startTime == process.startTime)
            owners.push_back({process.pid, status->ownPid.value_or(process.pid)});
    }
    return owners;
}

}  // namespace

void AppController::quit(const AppUsage& app)
{
    const ProcessFd owner = ProcessFd::open(app.app);
    if (!owner.valid())
        return;
    // Closing its windows lets the application ask to save; a signal cannot.
    if (closeWindowsOf(windowOwnersOf(app)) == 0)
        owner.signal(SIGTERM);
}

// A sandbox's outer process may die alone and leave the application inside
// running: every process of the row goes.
void AppController::forceQuit(const AppUsage& app)
{
    ProcessFd::open(app.app).signal(SIGKILL);
    for (const ProcessHandle& process : app.processes) {
        if (process != app.app)
            ProcessFd::open(process).signal(SIGKILL);
    }
}

void AppController::show(const AppUsage& app)
{
    if (ProcessFd::open(app.app).valid())
        activateWindowOf(windowOwnersOf(app));
}
