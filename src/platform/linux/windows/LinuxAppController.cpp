#include "core/AppController.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "core/ProcessScanner.h"
#include "platform/linux/desktop-entries/DesktopIndex.h"
#include "platform/linux/processes/ProcAppDirectory.h"
#include "platform/linux/processes/ProcessFd.h"
#include "platform/linux/processes/ProcWalk.h"
#include "platform/linux/windows/PlasmaWindows.h"
#include "platform/linux/windows/SessionBusApps.h"
#include "platform/linux/windows/WindowNames.h"
#include "platform/linux/windows/WlrToplevels.h"
#include "platform/linux/windows/X11Windows.h"

// Quit and Show try the ways a desktop may offer, most precise first, each only
// where the previous one found nothing:
//   1. X11 windows (XWayland's too), by _NET_WM_PID;
//   2. a wlroots compositor's toplevels, by app_id (zwlr_foreign_toplevel_management_v1);
//   3. KDE Plasma's windows, by pid (org_kde_plasma_window_management);
//   4. the application's own actions on the session bus (GApplication's "quit"),
//      or, for Show, its activation there;
//   5. for Quit, SIGTERM to the owner.
// Force Quit needs no window: SIGKILL through each process's pidfd.

namespace {

// The row's processes that still run as the scan saw them, as their windows
// name them. Lumora never is one: the scan charges it to no other row.
std::vector<WindowOwner> windowOwnersOf(const AppUsage& app)
{
    std::vector<WindowOwner> owners;
    for (const ProcessHandle& process : app.footprint.processes) {
        const std::optional<ProcStat> stat = readProcStat(process.pid);
        const std::optional<ProcStatus> status = readProcStatus(process.pid);
        if (stat && status && stat->startTime == process.startTime)
            owners.push_back({process.pid, status->ownPid.value_or(process.pid)});
    }
    return owners;
}

std::vector<int32_t> pidsOf(const std::vector<WindowOwner>& owners)
{
    std::vector<int32_t> pids;
    for (const WindowOwner& owner : owners)
        pids.push_back(owner.pid);
    return pids;
}

// A toplevel names its application, not its process. Its app_id stands for the
// row only while no process outside the row is the same application: a second
// instance (listed or too small to be), or Lumora itself.
bool entryRunsOnlyInRow(const AppUsage& app, const DesktopIndex& index)
{
    const std::vector<ProcessRecord> processes = readProcesses("/proc", getuid());
    const ProcAppDirectory directory("/proc", getuid(), index, &processes);
    for (const auto& [owner, footprint] : ProcessScanner::chargeToOwners(processes, directory, getpid())) {
        if (owner == app.app.pid && std::ranges::find(footprint.processes, app.app) != footprint.processes.end())
            continue;
        const std::optional<AppIdentity> identity = directory.find(owner);
        if (identity && identity->entry == app.entry)
            return false;
    }
    return true;
}

// The row's entry's toplevel names, and whether they are the row's alone: asked
// only once toplevels by those names are found, as it walks every process.
struct Toplevels {
    std::vector<std::string> names;
    std::function<bool()> theirsAlone;
};

Toplevels toplevelsOf(const AppUsage& app, const std::shared_ptr<const DesktopIndex>& index)
{
    const DesktopEntry* entry = index->byId(app.entry);
    return {entry != nullptr ? windowNamesOf(*entry) : std::vector<std::string>(),
            [&app, index] { return entryRunsOnlyInRow(app, *index); }};
}

}  // namespace

AppController::Step AppController::quit(const AppUsage& app)
{
    if (!ProcessFd::open(app.app).valid())
        return [] {};
    // Closing its windows lets the application ask to save; a signal cannot.
    const std::vector<WindowOwner> owners = windowOwnersOf(app);
    if (closeWindowsOf(owners) > 0)
        return [] {};
    const Toplevels toplevels = toplevelsOf(app, DesktopIndexCache::session().current());
    if (closeToplevelsOf(toplevels.names, toplevels.theirsAlone) > 0 || closePlasmaWindowsOf(pidsOf(owners)) > 0)
        return [] {};
    // The bus answers later: the owner is checked again before the signal.
    return [entry = app.entry, pids = pidsOf(owners), handle = app.app] {
        quitThroughBus(entry, pids, [handle] { ProcessFd::open(handle).signal(SIGTERM); });
    };
}

// A sandbox's outer process may die alone and leave the application inside
// running: every process of the row goes.
void AppController::forceQuit(const AppUsage& app)
{
    ProcessFd::open(app.app).signal(SIGKILL);
    for (const ProcessHandle& process : app.footprint.processes) {
        if (process != app.app)
            ProcessFd::open(process).signal(SIGKILL);
    }
}

AppController::Step AppController::show(const AppUsage& app)
{
    if (!ProcessFd::open(app.app).valid())
        return [] {};
    const std::vector<WindowOwner> owners = windowOwnersOf(app);
    if (activateWindowOf(owners))
        return [] {};
    const std::shared_ptr<const DesktopIndex> index = DesktopIndexCache::session().current();
    const Toplevels toplevels = toplevelsOf(app, index);
    if (activateToplevelOf(toplevels.names, toplevels.theirsAlone) || activatePlasmaWindowOf(pidsOf(owners)))
        return [] {};
    const DesktopEntry* entry = index->byId(app.entry);
    if (entry == nullptr || !entry->dbusActivatable)
        return [] {};
    return [id = app.entry, pids = pidsOf(owners)] { activateThroughBus(id, pids); };
}
