// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ModelTestSupport.h"

#include <QScopeGuard>
#include <QSemaphore>
#include <QThread>
#include <algorithm>
#include <string>
#include <sys/resource.h>

#include "model/HistoryCodec.h"

namespace {

using ActionsTest = ModelTest;

// Builds one scan row whose handle follows from the pid: app(42, 800, "Viewer") gets the handle
// {42, 420, 1000}. Rows with different pids so have different handles, and a test can tell from a
// recorded handle which row an action reached.
AppUsage app(qint64 pid, int64_t bytes, const std::string& name)
{
    AppUsage usage;
    usage.id = int32_t(pid);
    usage.name = name;
    usage.icon = "org.example." + name;
    usage.footprint.bytes = bytes;
    usage.footprint.count = 2;
    usage.app = {int32_t(pid), uint64_t(pid) * 10, 1000};
    return usage;
}

// Checks a full row field by field, then that an empty scan empties the list rather than leaving
// the old rows in place.
TEST_F(ActionsTest, ScanResultReplacesTheListWhole)
{
    // The second row carries this test process's own pid, which is what must make isSelf true for
    // it and false for pid 41.
    scanResult = {app(41, 900, "Editor"), app(QCoreApplication::applicationPid(), 300, "Lumora")};
    const auto model = start();
    EXPECT_TRUE(model->apps().isEmpty());  // until the first scan is in
    ASSERT_TRUE(processEventsUntil([&] { return published == 1; }));
    const QList<AppEntry> apps = model->apps();
    ASSERT_EQ(apps.size(), 2);
    EXPECT_EQ(apps[0], (AppEntry{.id = 41,
                                 .name = "Editor",
                                 .icon = "org.example.Editor",
                                 .bytes = 900,
                                 .processCount = 2,
                                 .isSelf = false,
                                 .entry = "",
                                 .growing = false,
                                 .growthBytes = 0,
                                 .growthSeconds = 0}));
    EXPECT_TRUE(apps[1].isSelf);

    scanResult = {};
    // This is tick 1, which is odd and scans nothing. The tick at 4 seconds is tick 2 and brings
    // in the empty result, so published goes from 1 to 2.
    tickAt(*model, 2);
    tickAt(*model, 4);
    ASSERT_TRUE(processEventsUntil([&] { return published == 2; }));
    EXPECT_TRUE(model->apps().isEmpty());
}

// A scan counts as in flight until its result has been handled on the model's thread, not merely
// until its worker is finished. That lets this test hold one in flight just by not running events.
TEST_F(ActionsTest, SlowScanMakesEvenTicksSkipTheirs)
{
    const auto model = start();  // tick 0 starts a scan; its result stays out until events run
    for (int tick = 1; tick <= 5; ++tick)
        tickAt(*model, 2.0 * tick);  // ticks 2 and 4 find it in flight
    // Waits for the worker without publishing, so walks is final here: one walk from tick 0 and
    // none from ticks 2 and 4.
    ASSERT_TRUE(AppModelTestAccess::waitForScans(*model));
    EXPECT_EQ(walks, 1);
    ASSERT_TRUE(processEventsUntil([&] { return published == 1; }));
    tickAt(*model, 12);  // tick 6, the first even tick after the scan completed
    ASSERT_TRUE(AppModelTestAccess::waitForScans(*model));
    EXPECT_EQ(walks, 2);
}

// A scan can hang for good in a read through a process's root when a file
// system there does not answer.
TEST_F(ActionsTest, AStuckScanIsGivenUpAndLaterScansKeepTheListCurrent)
{
    // Declared before the model, as are the services' other captures, so that it outlives a worker
    // still blocked on it.
    QSemaphore stuck;
    // Marks the thread that ran the first walk. appsFrom runs on the same thread as its walk, so
    // it can name the row "Stale" or "Fresh" by this flag. Being static, it can be used in a
    // lambda that captures nothing.
    static thread_local bool onStuckThread = false;
    ModelServices services = fakes();
    services.walkProcesses = [&] {
        // Only the first walk blocks. Later ones return at once, so a replacement scan can finish
        // while the first still hangs.
        if (++walks == 1) {
            onStuckThread = true;
            stuck.acquire();
        }
        return FootprintsByOwner{};
    };
    services.appsFrom = [](const FootprintsByOwner&) {
        return std::vector{onStuckThread ? app(7, 100, "Stale") : app(8, 100, "Fresh")};
    };
    const auto model = start(services);  // tick 0: the scan that hangs
    // Declared after the model and so run before the model is destroyed: a failed ASSERT that
    // leaves early still frees the hung thread. The second release on the normal path only leaves
    // a spare permit.
    const auto releaseStuckScan = qScopeGuard([&] { stuck.release(); });
    // Its thread must be the one that hangs, however late the system starts it.
    ASSERT_TRUE(processEventsUntil([&] { return walks >= 1; }));
    int tick = 1;
    // Ticks until a second walk begins. The limit of 40 makes the loop end, and the test fail
    // below, if the model never gives up the first scan.
    for (; walks < 2 && tick <= 40; ++tick)
        tickAt(*model, 2.0 * tick);
    EXPECT_GT(tick, 2) << "a scan in flight is not doubled at once";
    ASSERT_TRUE(processEventsUntil([&] { return published == 1; }));
    EXPECT_EQ(model->apps().value(0).name, "Fresh");
    // The abandoned scan no longer counts as running, although its thread is still blocked at this
    // point.
    EXPECT_FALSE(AppModelTestAccess::scanning(*model));

    stuck.release();  // the stuck read returns at last: its result is out of date
    ASSERT_TRUE(AppModelTestAccess::waitForScans(*model));
    // Delivers anything the late scan may have queued. Without this the next checks would pass
    // simply because its result had not arrived yet.
    QCoreApplication::processEvents();
    EXPECT_EQ(published, 1);
    EXPECT_EQ(model->apps().value(0).name, "Fresh");
}

// The tick count runs on while the list is hidden, so the even and odd rhythm is the same
// afterwards as if scans had never paused.
TEST_F(ActionsTest, AppsAreScannedOnlyWhileAWindowShowsThem)
{
    const auto model = start();  // tick 0 scans
    ASSERT_TRUE(AppModelTestAccess::waitForScans(*model));
    ASSERT_TRUE(processEventsUntil([&] { return published == 1; }));
    model->setAppsWatched(false);
    // Ticks 2 and 4 would scan if the list were watched, so walks staying at 1 shows that the
    // watch setting holds them back.
    for (int tick = 1; tick <= 4; ++tick)
        tickAt(*model, 2.0 * tick);
    ASSERT_TRUE(AppModelTestAccess::waitForScans(*model));
    EXPECT_EQ(walks, 1) << "even ticks scan nothing while no window shows the list";

    model->setAppsWatched(true);
    ASSERT_TRUE(AppModelTestAccess::waitForScans(*model));
    EXPECT_EQ(walks, 2) << "showing the list scans at once";
    // The scan started by showing the list has to be published before tick 6, or that tick would
    // find it in flight and skip its own.
    ASSERT_TRUE(processEventsUntil([&] { return published == 2; }));
    tickAt(*model, 10);  // tick 5, odd
    tickAt(*model, 12);  // tick 6, even: the schedule goes on
    ASSERT_TRUE(AppModelTestAccess::waitForScans(*model));
    EXPECT_EQ(walks, 3);
}

// On Linux the nice value belongs to a thread, and getpriority with 0 reads that of the calling
// thread. Each fake service can therefore report the priority it runs at.
TEST_F(ActionsTest, BackgroundWorkRunsOffTheGuiThreadAtItsPriority)
{
    QThread* const gui = QThread::currentThread();
    const int guiNice = getpriority(PRIO_PROCESS, 0);
    // The starting values are ones the checks below reject: -100 is no possible nice value, and
    // both OnGui flags start true. A service that never ran would fail the test instead of passing
    // unseen.
    std::atomic<int> scanNice = -100;
    std::atomic<int> cleanNice = -100;
    std::atomic<bool> scanOnGui = true;
    std::atomic<bool> cleanOnGui = true;
    ModelServices services = fakes();
    services.walkProcesses = [&] {
        scanNice = getpriority(PRIO_PROCESS, 0);
        scanOnGui = QThread::currentThread() == gui;
        return FootprintsByOwner{};
    };
    services.runCleaner = [&](const std::function<void(double)>& progress) {
        cleanNice = getpriority(PRIO_PROCESS, 0);
        cleanOnGui = QThread::currentThread() == gui;
        progress(1.0);
        return int64_t(0);
    };
    const auto model = start(services);
    model->clean();
    ASSERT_TRUE(processEventsUntil([&] { return published == 1 && !model->isCleaning(); }));
    EXPECT_FALSE(scanOnGui);
    EXPECT_FALSE(cleanOnGui);
    // Scans must give way to other work, at nice 10 or more, while cleaning, which the user waits
    // for, keeps the GUI thread's priority.
    EXPECT_GE(scanNice, 10);
    EXPECT_EQ(cleanNice, guiNice);
}

TEST_F(ActionsTest, CleanRunsOnceAndPublishesInOrder)
{
    QSemaphore go;
    std::atomic<int> runs = 0;
    constexpr int64_t kFreed = int64_t(3) << 30;
    ModelServices services = fakes();
    services.runCleaner = [&](const std::function<void(double)>& progress) {
        ++runs;
        go.acquire();
        for (double fraction : {0.25, 0.5, 1.0})
            progress(fraction);
        return kFreed;
    };
    const auto model = start(services);
    const auto releaseCleaner = qScopeGuard([&] { go.release(); });

    std::vector<std::string> events;
    const auto note = [&](const std::string& event) {
        events.push_back(event + (model->lastFreed().isValid() ? " lastFreed" : ""));
    };
    QObject::connect(model.get(), &AppModel::progressChanged,
                     [&] { note("progress " + std::to_string(model->progress())); });
    QObject::connect(model.get(), &AppModel::isCleaningChanged,
                     [&] { note(model->isCleaning() ? "cleaning" : "done"); });
    QObject::connect(model.get(), &AppModel::snapChanged,
                     [&] { note("snap " + std::to_string(model->snap().percent())); });
    QObject::connect(model.get(), &AppModel::cleanupsChanged, [&] { note("cleanups"); });

    model->clean();
    EXPECT_TRUE(model->isCleaning());
    model->clean();  // a second press while it runs
    reading.app = 300;
    go.release();
    ASSERT_TRUE(processEventsUntil([&] { return !model->isCleaning(); }));

    EXPECT_EQ(runs, 1);
    EXPECT_EQ(events, (std::vector<std::string>{
                          "cleaning", "progress 0.000000", "progress 0.250000", "progress 0.500000",
                          "progress 1.000000", "snap 30", "cleanups", "done lastFreed"}));
    EXPECT_EQ(model->lastFreed(), QVariant(qint64(kFreed)));
    EXPECT_EQ(model->progress(), 1.0);
    const QList<Cleanup> expected{{kStart, kFreed}};
    EXPECT_EQ(HistoryCodec::decodeCleanups(*stored("cleanups")), expected);
    EXPECT_EQ(model->cleanups().size(), 1);
}

// Each new cleanup drops at most one old entry. 499 restored plus one makes 500 and nothing goes;
// 500 plus one drops the first and stays at 500; 700 plus one also drops just one and stays at
// 700, so a longer stored list is not cut down to 500.
TEST_F(ActionsTest, CleanupsTrimTheOldestPastFiveHundred)
{
    struct Case { int restored; int64_t freed; int kept; bool oldestDropped; };
    const Case cases[] = {
        {.restored = 499, .freed = 0, .kept = 500, .oldestDropped = false},
        {.restored = 500, .freed = 7, .kept = 500, .oldestDropped = true},
        {.restored = 700, .freed = 7, .kept = 700, .oldestDropped = true},
    };
    for (const Case& c : cases) {
        useFreshStore();
        QList<Cleanup> restored;
        // Entry i frees i + 1 bytes at rising dates, so the first entry is both the oldest and the
        // smallest, and the largest equals c.restored.
        for (int i = 0; i < c.restored; ++i)
            restored.append({kStart - 100000 + i, i + 1});
        store("cleanups", *HistoryCodec::encode(restored));
        ModelServices services = fakes();
        services.runCleaner = [freed = c.freed](const std::function<void(double)>& progress) {
            progress(1.0);
            return freed;
        };
        const auto model = start(services);
        model->clean();
        ASSERT_TRUE(processEventsUntil([&] { return !model->isCleaning(); }));

        QList<Cleanup> expected = restored;
        // A clean that freed nothing is recorded too, as in the first case.
        expected.append({kStart, c.freed});
        if (c.oldestDropped)
            expected.removeFirst();
        EXPECT_EQ(HistoryCodec::decodeCleanups(*stored("cleanups")), expected) << c.restored;
        EXPECT_EQ(model->cleanups().size(), c.kept) << c.restored;
        EXPECT_EQ(model->lastFreed(), QVariant(qint64(c.freed))) << c.restored;
        // The best figure survives the trim, since the dropped entry freed only 1 byte and the new
        // one at most 7.
        EXPECT_EQ(model->bestCleanup(), c.restored) << c.restored;
    }
}

// Runs the same steps for both actions through member pointers: one to the AppModel method and one
// to the fixture list that records its calls.
TEST_F(ActionsTest, QuitAndForceQuitAskTheAppThenRefreshAfterTheirWait)
{
    struct Case {
        const char* name;
        void (AppModel::*action)(int);
        std::vector<ProcessHandle> ModelTest::*calls;
    };
    const Case cases[] = {{"quit", &AppModel::quit, &ModelTest::quits},
                          {"forceQuit", &AppModel::forceQuit, &ModelTest::forceQuits}};
    for (const Case& c : cases) {
        // The fixture's counter outlives each case's model, so it starts again from zero for the
        // next one.
        published = 0;
        scanResult = {app(41, 900, "Editor"), app(42, 800, "Viewer")};
        const auto model = start();
        ASSERT_TRUE(processEventsUntil([&] { return published == 1; }));

        (model.get()->*c.action)(42);
        ASSERT_TRUE(processEventsUntil([&] { return !(this->*c.calls).empty(); })) << c.name;
        // The action gets only a pid, but the call must carry the full handle from the scanned
        // row, here {42, 420, 1000}, and no other row's.
        EXPECT_EQ(this->*c.calls, std::vector<ProcessHandle>{scanResult[1].app}) << c.name;
        EXPECT_FALSE(AppModelTestAccess::scanning(*model)) << c.name;  // the refresh waits
        EXPECT_TRUE(processEventsUntil([&] { return published == 2; })) << c.name;
        (this->*c.calls).clear();
    }
}

// The row went between the last scan and the press: nothing to ask, but the
// list still gets its refresh, as after any quit.
TEST_F(ActionsTest, QuitAndForceQuitOfAGoneRowStillRefresh)
{
    for (void (AppModel::*action)(int) : {&AppModel::quit, &AppModel::forceQuit}) {
        published = 0;
        scanResult = {app(41, 900, "Editor")};
        const auto model = start();
        ASSERT_TRUE(processEventsUntil([&] { return published == 1; }));

        (model.get()->*action)(999);
        EXPECT_TRUE(quits.empty() && forceQuits.empty());
        EXPECT_TRUE(processEventsUntil([&] { return published == 2; }));
    }
}

// An application asking "Save changes?" is still running when Quit is pressed
// again: it is not asked twice, while Force Quit still acts.
TEST_F(ActionsTest, QuitAsksOnceWhileAQuitIsPending)
{
    scanResult = {app(41, 900, "Editor"), app(42, 800, "Viewer")};
    const auto model = start();
    ASSERT_TRUE(processEventsUntil([&] { return published == 1; }));

    model->quit(42);
    // Ignored, since 42 is already pending. The quit of 41 that follows is accepted, so the
    // pending state is kept for each row and not for the model as a whole.
    model->quit(42);
    model->quit(41);
    model->forceQuit(42);
    ASSERT_TRUE(processEventsUntil([&] { return quits.size() == 2 && forceQuits.size() == 1; }));
    // Each row was asked once; the two run side by side, so in either order.
    EXPECT_EQ(std::ranges::count(quits, scanResult[1].app), 1);
    EXPECT_EQ(std::ranges::count(quits, scanResult[0].app), 1);
    EXPECT_EQ(forceQuits, std::vector<ProcessHandle>{scanResult[1].app});
    // Ascending by pid, although 42 was pressed first. The force quit of 42 has not ended its
    // pending quit.
    EXPECT_EQ(model->quitting(), (QList<int>{41, 42}));
    // Still ignored although the first request has long been delivered: pending lasts beyond the
    // call itself.
    model->quit(42);
    EXPECT_TRUE(processEventsUntil([&] { return published == 2; }));  // the refreshes after the quits
    EXPECT_EQ(quits.size(), 2u);
}

// A quit stays pending until the application has left the list, or until the
// user may have cancelled its dialog: then Quit asks again.
TEST_F(ActionsTest, APendingQuitEndsWithTheAppOrAfterAWhile)
{
    scanResult = {app(41, 900, "Editor"), app(42, 800, "Viewer")};
    const auto model = start();
    ASSERT_TRUE(processEventsUntil([&] { return published == 1; }));
    model->quit(41);
    model->quit(42);
    ASSERT_TRUE(processEventsUntil([&] { return quits.size() == 2; }));

    AppUsage sameEditor = scanResult[0];
    AppUsage otherViewer = scanResult[1];
    // Identity is the whole handle and not the pid alone. With another start time, the pending
    // Viewer counts as gone even though a row with pid 42 is still listed.
    otherViewer.app.startTime += 1;  // a new process under the old pid
    scanResult = {sameEditor, otherViewer};
    // Brings in the changed list without moving the clock, so the pending time of 41 still counts
    // from kStart.
    AppModelTestAccess::finishScan(*model);
    EXPECT_EQ(model->quitting(), QList<int>{41});

    // The quits were pressed at kStart, so 29 seconds leaves 41 pending and exactly 30 ends it.
    tickAt(*model, 29);
    EXPECT_EQ(model->quitting(), QList<int>{41});
    tickAt(*model, 30);
    EXPECT_TRUE(model->quitting().isEmpty());
    // With the pending state over, the same row is asked again, which makes the third recorded
    // quit.
    model->quit(41);
    ASSERT_TRUE(processEventsUntil([&] { return quits.size() == 3; }));
    EXPECT_EQ(quits.back(), sameEditor.app);
}

// Quit and Show first read the row's /proc files, which can hang behind the
// process they belong to: the press returns at once, and the step the action
// hands back runs on the model's thread once the reads are done.
TEST_F(ActionsTest, RowActionsReadOffTheGuiThreadAndFinishOnIt)
{
    for (void (AppModel::*press)(int) : {&AppModel::quit, &AppModel::show}) {
        QThread* const gui = QThread::currentThread();
        QSemaphore stuck;
        // Starts true so that only a read seen on another thread passes the check below.
        std::atomic<bool> readOnGui = true;
        // Empty means the step has not run. This keeps "not yet" apart from "ran on the wrong
        // thread".
        std::optional<bool> stepOnGui;
        ModelServices services = fakes();
        // One fake stands in for both services: it blocks as a slow read would and hands back the
        // step for the model to run later.
        services.quitApp = services.showApp = [&](const AppUsage&) {
            readOnGui = QThread::currentThread() == gui;
            stuck.tryAcquire(1, 5000);  // bounded, so a read on the GUI thread fails the test instead of hanging it
            return AppStep([&] { stepOnGui = QThread::currentThread() == gui; });
        };
        published = 0;
        scanResult = {app(41, 900, "Editor")};
        const auto model = start(services);
        const auto releaseStuckRead = qScopeGuard([&] { stuck.release(); });
        ASSERT_TRUE(processEventsUntil([&] { return published == 1; }));

        (model.get()->*press)(41);  // returns while the read hangs
        // The model keeps ticking while the read hangs, and the step must not have run before the
        // read has returned.
        tickAt(*model, 2);
        EXPECT_FALSE(stepOnGui.has_value());

        // Lets the worker return its step. Events must then run for that step to reach this
        // thread.
        stuck.release();
        ASSERT_TRUE(processEventsUntil([&] { return stepOnGui.has_value(); }));
        EXPECT_FALSE(readOnGui);
        EXPECT_TRUE(*stepOnGui);
    }
}

// A press on a pid without a row calls nothing: the only recorded handle is that of row 41.
TEST_F(ActionsTest, ShowActsOnTheRowsApp)
{
    scanResult = {app(41, 900, "Editor")};
    const auto model = start();
    ASSERT_TRUE(processEventsUntil([&] { return published == 1; }));
    model->show(999);
    model->show(41);
    ASSERT_TRUE(processEventsUntil([&] { return !shows.empty(); }));
    EXPECT_EQ(shows, std::vector<ProcessHandle>{scanResult[0].app});
}

}  // namespace
