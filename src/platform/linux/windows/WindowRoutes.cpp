// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/windows/WindowRoutes.h"

#include <QLoggingCategory>
#include <QString>

#include "platform/linux/processes/ProcWalk.h"

// Quiet by default; QT_LOGGING_RULES="lumora.windows.debug=true" shows which
// route answered each Quit and Show, and why the ones before it passed.
Q_LOGGING_CATEGORY(lcWindows, "lumora.windows", QtWarningMsg)

// Each route's file opens it on this desktop.
std::unique_ptr<WindowRoute> openX11Route();
std::unique_ptr<WindowRoute> openWlrootsRoute();
std::unique_ptr<WindowRoute> openPlasmaRoute();
std::unique_ptr<WindowRoute> openSessionBusRoute();
std::unique_ptr<WindowRoute> openSignalRoute();

std::span<const RouteEntry> windowRoutes()
{
    static constexpr RouteEntry routes[] = {
        {"X11", openX11Route},                 // X11 windows (XWayland's too), by _NET_WM_PID
        {"wlroots", openWlrootsRoute},         // a wlroots compositor's toplevels, by app_id
        {"KDE Plasma", openPlasmaRoute},       // KWin's windows, by pid
        {"session bus", openSessionBusRoute},  // the application's own actions on the bus
        {"signal", openSignalRoute},           // SIGTERM to the owner: Quit's last resort
    };
    return routes;
}

namespace {

// The row's processes that still run as the scan saw them, as their windows
// name them. Lumora never is one: the scan charges it to no other row.
RouteRow routeRowOf(const AppUsage& app)
{
    RouteRow row{app.entry, app.app, {}};
    for (const ProcessHandle& process : app.footprint.processes) {
        const std::optional<ProcStat> stat = readProcStat(process.pid);
        const std::optional<ProcStatus> status = readProcStatus(process.pid);
        if (stat && status && stat->startTime == process.startTime)
            row.processes.push_back({process.pid, status->ownPid.value_or(process.pid)});
    }
    return row;
}

// Sends the action through `route`: what it did, or why it passed.
struct Outcome {
    bool answered = false;
    QString said;
};

Outcome tryRoute(WindowRoute& route, const RouteRow& row, RouteAction action)
{
    if (const std::string why = route.unavailable(); !why.empty())
        return {false, QString::fromStdString(why)};
    const RouteReach reach = route.reach(row, action);
    if (reach.windows.empty())
        return {false, QString::fromStdString(reach.none.empty() ? "reaches no window of the row" : reach.none)};
    if (action == RouteAction::close) {
        if (!route.close(reach.windows))
            return {false, QStringLiteral("the close request was not delivered")};
        return {true, QStringLiteral("asked %1 window(s) to close").arg(reach.windows.size())};
    }
    const RouteWindow& window = windowToRaise(reach.windows);
    if (!route.activate(window))
        return {false, QStringLiteral("the activation was not delivered")};
    return {true, QStringLiteral("activated window %1 of %2").arg(window.id).arg(reach.windows.size())};
}

}  // namespace

std::string actThroughRoutes(std::span<const RouteEntry> routes, const AppUsage& app, RouteAction action)
{
    const RouteRow row = routeRowOf(app);
    const QString what = QStringLiteral("%1 %2 (pid %3):")
                             .arg(action == RouteAction::close ? QStringLiteral("Quit") : QStringLiteral("Show"),
                                  QString::fromStdString(app.entry))
                             .arg(app.app.pid);
    for (const RouteEntry& entry : routes) {
        const std::unique_ptr<WindowRoute> route = entry.open();
        const Outcome outcome = tryRoute(*route, row, action);
        qCDebug(lcWindows).noquote() << what << entry.name << (outcome.answered ? "answered:" : "passed:")
                                     << outcome.said;
        if (outcome.answered)
            return entry.name;
    }
    qCDebug(lcWindows).noquote() << what << "no route answered";
    return {};
}
