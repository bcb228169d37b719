// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QStringList>

#include <unistd.h>

#include <string>
#include <vector>

#include "platform/linux/windows/WindowRoutes.h"
#include "support/LiveProcessHandle.h"

namespace {

// What a fake route is like on the desktop of a test, and what it was asked.
struct FakeDesktop {
    // The first three fields are the script a test sets, the rest is the record FakeRoute writes.
    // A default Route is available but has no windows, so `{}` in a test's list is a route that
    // gets passed over.
    struct Route {
        std::string unavailable;
        std::vector<RouteWindow> windows;
        bool delivers = true;
        // What happened to it:
        bool opened = false;
        // Stays empty until reach() is called, which is how a test sees that a route was never
        // asked.
        std::vector<int32_t> rowPids;
        std::vector<uint64_t> closed;
        std::optional<uint64_t> activated;
    };
    std::vector<Route> routes;
};

// Global because the factories in kFakeRoutes take no arguments: openFake<N> finds its script
// here, and the tests read the record here afterwards.
FakeDesktop desktop;

FakeDesktop::Route unavailable(std::string why)
{
    FakeDesktop::Route route;
    route.unavailable = std::move(why);
    return route;
}

FakeDesktop::Route reaching(std::vector<RouteWindow> windows, bool delivers = true)
{
    FakeDesktop::Route route;
    route.windows = std::move(windows);
    route.delivers = delivers;
    return route;
}

class FakeRoute final : public WindowRoute {
public:
    // Being constructed is itself recorded, so a test can tell that a later route was not even
    // opened.
    explicit FakeRoute(FakeDesktop::Route& route) : route_(route) { route_.opened = true; }
    std::string unavailable() const override { return route_.unavailable; }
    RouteReach reach(const RouteRow& row, RouteAction) override
    {
        route_.rowPids = row.pids();
        // The reason is filled only when there are no windows; it is the text expected after
        // "passed:" in the log.
        return {route_.windows, route_.windows.empty() ? "none of the fake's windows" : ""};
    }
    bool close(const std::vector<RouteWindow>& windows) override
    {
        for (const RouteWindow& window : windows)
            route_.closed.push_back(window.id);
        // The ids are recorded even when delivery is set to fail, so a failing route still shows
        // what it was asked.
        return route_.delivers;
    }
    bool activate(const RouteWindow& window) override
    {
        route_.activated = window.id;
        return route_.delivers;
    }

private:
    // Points into desktop.routes, so the record outlives the route; the vector must not be
    // replaced or grow while a route is alive.
    FakeDesktop::Route& route_;
};

template <size_t N>
std::unique_ptr<WindowRoute> openFake()
{
    // at() throws when a test lists too few routes, so the tests fill all four places, with `{}`
    // for those that do not matter.
    return std::make_unique<FakeRoute>(desktop.routes.at(N));
}

// The letter follows the index: an answer of "C" means desktop.routes[2] acted.
constexpr RouteEntry kFakeRoutes[] = {{"A", openFake<0>}, {"B", openFake<1>}, {"C", openFake<2>}, {"D", openFake<3>}};

AppUsage editorRow()
{
    // Uses the test's own process, which is sure to be running, so the row keeps a live pid.
    AppUsage row = liveRow(getpid());
    row.entry = "org.example.Editor.desktop";
    return row;
}

// lumora.windows' messages while the test runs; the category is quiet otherwise.
QStringList windowsLog;

// Messages of other categories are dropped while this handler is installed.
void keepWindowsLog(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (QLatin1String(context.category) == QLatin1String("lumora.windows"))
        windowsLog << message;
}

// Clears the globals before each test and puts back Qt's message handler and filter rules after
// it, so no test sees another's routes or messages.
class WindowRoutesTest : public testing::Test {
protected:
    void SetUp() override
    {
        desktop = {};
        windowsLog.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("lumora.windows.debug=true"));
        previousHandler_ = qInstallMessageHandler(keepWindowsLog);
    }
    void TearDown() override
    {
        qInstallMessageHandler(previousHandler_);
        QLoggingCategory::setFilterRules(QString());
    }

private:
    QtMessageHandler previousHandler_ = nullptr;
};

TEST_F(WindowRoutesTest, TheFirstRouteThatReachesTheRowAnswersAndTheOnesBeforeItAreLogged)
{
    // One route for each outcome: A is unavailable, B has no windows, C has two, and D could
    // answer too but must not get its turn.
    desktop.routes = {unavailable("no such desktop here"), {}, reaching({{7}, {8}}), reaching({{9}})};

    EXPECT_EQ(actThroughRoutes(kFakeRoutes, editorRow(), RouteAction::close), "C");

    EXPECT_TRUE(desktop.routes[0].rowPids.empty()) << "an unavailable route was asked for windows";
    EXPECT_EQ(desktop.routes[2].closed, (std::vector<uint64_t>{7, 8}));
    EXPECT_FALSE(desktop.routes[3].opened) << "a route after the one that answered was opened";
    const QString quit = QStringLiteral("Quit org.example.Editor.desktop (pid %1):").arg(getpid());
    EXPECT_EQ(windowsLog, (QStringList{quit + " A passed: no such desktop here",
                                       quit + " B passed: none of the fake's windows",
                                       quit + " C answered: asked 2 window(s) to close"}));
}

// The bus route reaches an application whose "quit" action then fails: the
// next route is tried.
TEST_F(WindowRoutesTest, ARouteThatCannotDeliverPassesToTheNext)
{
    // A has a window but fails to deliver, so having reached the row is not enough to count as the
    // answer.
    desktop.routes = {reaching({{1}}, false), reaching({{2}}), {}, {}};

    EXPECT_EQ(actThroughRoutes(kFakeRoutes, editorRow(), RouteAction::close), "B");
    EXPECT_EQ(windowsLog.value(0), QStringLiteral("Quit org.example.Editor.desktop (pid %1): A passed: the close request was not delivered")
                                       .arg(getpid()));
}

TEST_F(WindowRoutesTest, NoRouteAnsweringIsLogged)
{
    desktop.routes = {unavailable("gone"), unavailable("gone"), {}, {}};
    EXPECT_EQ(actThroughRoutes(kFakeRoutes, editorRow(), RouteAction::activate), "");
    // Entries 0 to 3 are the four routes being passed, so the closing message is entry 4. value()
    // yields an empty string if the log is shorter, which fails the comparison.
    EXPECT_EQ(windowsLog.value(4), QStringLiteral("Show org.example.Editor.desktop (pid %1): no route answered").arg(getpid()));
}

TEST_F(WindowRoutesTest, ShowRaisesTheWindowWithTheFocusElseTheLastListed)
{
    // The focused window 2 wins although 3 is listed after it.
    desktop.routes = {reaching({{1}, {2, true}, {3}}), {}, {}, {}};
    actThroughRoutes(kFakeRoutes, editorRow(), RouteAction::activate);
    EXPECT_EQ(desktop.routes[0].activated, 2u);

    // A new list also clears the record, so the 2 from the first half cannot linger in
    // `activated`.
    desktop.routes = {reaching({{1}, {3}}), {}, {}, {}};
    actThroughRoutes(kFakeRoutes, editorRow(), RouteAction::activate);
    EXPECT_EQ(desktop.routes[0].activated, 3u);
}

// A route sees the row's processes as the scan charged them, less those that
// have ended or whose pid another process now has; never any other process.
TEST_F(WindowRoutesTest, RoutesSeeOnlyTheRowsProcessesThatStillRun)
{
    // The row holds this process, its parent and pid 1. The parent's start time is then shifted
    // and an ended process added, which leaves this process and pid 1.
    AppUsage row = liveRow(getpid(), {getppid(), 1});
    row.footprint.processes[1].startTime += 1;  // the pid now belongs to another process
    // The number is above the highest pid Linux can assign, so no process can have it.
    row.footprint.processes.push_back({999'999'999, 1, 0});  // ended
    desktop.routes = {{}, {}, {}, {}};

    // No fake has windows, so all four routes are asked and each must see the same pids.
    actThroughRoutes(kFakeRoutes, row, RouteAction::close);

    for (const FakeDesktop::Route& route : desktop.routes)
        EXPECT_EQ(route.rowPids, (std::vector<int32_t>{getpid(), 1}));
}

}  // namespace
