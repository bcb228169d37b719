#include "core/AppController.h"

#include <signal.h>

#include "platform/linux/processes/ProcessFd.h"
#include "platform/linux/processes/ProcWalk.h"
#include "platform/linux/windows/X11Windows.h"

namespace {

// The row's processes that still run as the scan saw them. Lumora never is one:
// the scan charges it to no other row, and ProcessFd refuses its own pid.
std::vector<int32_t> runningPidsOf(const AppUsage& app)
{
    std::vector<int32_t> pids;
    for (const ProcessHandle& process : app.processes) {
        const std::optional<ProcStat> stat = readProcStat(process.pid);
        if (stat && stat->startTime == process.startTime)
            pids.push_back(process.pid);
    }
    return pids;
}

}  // namespace

void AppController::quit(const AppUsage& app)
{
    const ProcessFd owner = ProcessFd::open(app.app);
    if (!owner.valid())
        return;
    // Closing its windows lets the application ask to save; a signal cannot.
    if (closeWindowsOf(runningPidsOf(app)) == 0)
        owner.signal(SIGTERM);
}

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
        activateWindowOf(runningPidsOf(app));
}
