// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ModelTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <random>
#include <string>
#include <tuple>

#include "model/AppHistoryCodec.h"

namespace {

// Checks the per-application memory history from three sides: how large it may grow, which stored
// text its codec accepts, and how the model fills, saves and restores it. Scans are made up here
// and ranked heaviest first, then given either straight to a history or to a model through the
// fixture's fake clock and scan result. The model tests share one pattern: start, stop watching
// the list, let the first scan finish and be delivered, and only then advance the clock. Restarts
// and second models work on the same store, so what one saved is what the next reads.
constexpr int64_t MiB = int64_t(1) << 20;
constexpr int64_t GiB = int64_t(1) << 30;

// The start time is derived from the pid (pid 50 gives 350), so an application given a new pid
// also counts as a new process instance.
AppUsage app(const std::string& entry, int64_t bytes, int32_t pid)
{
    AppUsage usage;
    usage.id = pid;
    usage.entry = entry;
    usage.name = entry;
    usage.footprint.bytes = bytes;
    usage.footprint.count = 1;
    usage.app = {pid, uint64_t(pid) * 7, 1000};
    return usage;
}

// The scanner's order: heaviest first.
std::vector<AppUsage> ranked(std::vector<AppUsage> apps)
{
    // Stable, so applications of equal size keep the order the test listed them in.
    std::ranges::stable_sort(apps, std::ranges::greater{}, [](const AppUsage& a) { return a.footprint.bytes; });
    return apps;
}

TEST(AppHistoryBoundsTest, FiveHundredAppsComingAndGoingForADayStayUnderOneMiB)
{
    // Each of 500 applications, with an entry id of the longest kept length,
    // runs for stretches of 5 to 120 minutes with pauses between, at sizes up
    // to 64 GiB, restarting now and then.
    constexpr int kApps = 500;
    // A fixed seed, so a failure can be run again with the same sequence.
    std::mt19937 random(29);
    std::vector<std::string> entries;
    std::vector<int> changeAt(kApps, 0);
    std::vector<bool> running(kApps, false);
    std::vector<int32_t> pids(kApps, 0);
    int32_t nextPid = 100;
    for (int i = 0; i < kApps; ++i) {
        const std::string id = "org.example.app" + std::to_string(i);
        // The padding brings each id to exactly kMaxEntryBytes: the 8 taken off is the length of
        // ".desktop". The number stays in front of the padding, so the ids remain distinct.
        entries.push_back(id + std::string(AppHistory::kMaxEntryBytes - id.size() - 8, 'x') + ".desktop");
    }

    AppHistory history;
    qsizetype largest = 0;
    for (int minute = 0; minute < 24 * 60; ++minute) {
        std::vector<AppUsage> scan;
        for (int i = 0; i < kApps; ++i) {
            // Every changeAt begins at 0, so at minute 0 all 500 applications start at once, the
            // fullest scan there can be.
            if (minute >= changeAt[i]) {
                running[i] = !running[i];
                changeAt[i] = minute + std::uniform_int_distribution(5, 120)(random);
                // A pid is drawn only when a stretch begins, which makes each stretch a restart
                // under the same entry.
                if (running[i])
                    pids[i] = nextPid++;
            }
            if (running[i])
                scan.push_back(app(entries[size_t(i)], std::uniform_int_distribution<int64_t>(MiB, 64 * GiB)(random), pids[i]));
        }
        history.record(ModelTest::kStart + 60.0 * minute, ranked(std::move(scan)));

        ASSERT_LE(history.lines().size(), AppHistory::kMaxLines);
        ASSERT_LE(history.pointCount(), 24u * 60 * AppHistory::kAppsPerMinute);
        // Encodes once per simulated hour, at minutes 59, 119 and so on; the last check falls on
        // minute 1439, the end of the day.
        if (minute % 60 == 59) {
            const QByteArray blob = AppHistoryCodec::encode(history.lines());
            ASSERT_LT(blob.size(), AppHistoryCodec::kMaxBlobBytes) << "minute " << minute;
            largest = std::max(largest, blob.size());
        }
    }
    RecordProperty("largest_blob_bytes", int(largest));

    // The scans carry arbitrary byte counts while the stored sizes are in KiB, so this equality
    // also needs the history to hold sizes the codec can give back unchanged.
    const auto restored = AppHistoryCodec::decode(AppHistoryCodec::encode(history.lines()));
    ASSERT_TRUE(restored);
    EXPECT_EQ(*restored, history.lines());
}

TEST(AppHistoryCodecTest, RefusesWhatItDidNotWrite)
{
    // Most cases spoil one thing in an otherwise acceptable line. A line with n sizes takes n - 1
    // steps, so two steps for two sizes is one too many, and with a single size the only index
    // "new" could name is 0. The oversized blob is still valid JSON, as leading spaces are
    // allowed, so only its length can get it refused.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not JSON", "{\"lines\":["},
        {"an array", "[]"},
        {"no lines", "{}"},
        {"a line without an entry", R"({"lines":[{"pid":1,"start":1,"uid":1,"t0":0,"dt":[],"kib":[1],"new":[]}]})"},
        {"a fraction", R"({"lines":[{"entry":"a","pid":1.5,"start":1,"uid":1,"t0":0,"dt":[],"kib":[1],"new":[]}]})"},
        {"sizes and steps of unequal length",
         R"({"lines":[{"entry":"a","pid":1,"start":1,"uid":1,"t0":0,"dt":[60,60],"kib":[1,2],"new":[]}]})"},
        {"a step back", R"({"lines":[{"entry":"a","pid":1,"start":1,"uid":1,"t0":0,"dt":[-60],"kib":[1,2],"new":[]}]})"},
        {"a negative size", R"({"lines":[{"entry":"a","pid":1,"start":1,"uid":1,"t0":0,"dt":[],"kib":[-1],"new":[]}]})"},
        {"a new instance past the end",
         R"({"lines":[{"entry":"a","pid":1,"start":1,"uid":1,"t0":0,"dt":[],"kib":[1],"new":[1]}]})"},
        {"too big", std::string(size_t(AppHistoryCodec::kMaxBlobBytes), ' ') + "{\"lines\":[]}"},
    };
    for (const auto& [name, blob] : cases)
        EXPECT_FALSE(AppHistoryCodec::decode(QByteArray::fromStdString(blob))) << name;

    // The accepted counterpart: t0 100 and a step of 60 give the times 100 and 160, 1 and 2 KiB
    // become 1024 and 2048 bytes, and index 1 in "new" marks the second point. The unknown key "x"
    // is ignored.
    const auto line = AppHistoryCodec::decode(
        R"({"lines":[{"entry":"a \"b\"","pid":4,"start":5,"uid":6,"t0":100,"dt":[60],"kib":[1,2],"new":[1],"x":0}]})");
    ASSERT_TRUE(line);
    EXPECT_EQ(*line, (std::vector<AppLine>{{"a \"b\"", {4, 5, 6}, {{100, 1024, false}, {160, 2048, true}}}}));
    EXPECT_EQ(AppHistoryCodec::decode(AppHistoryCodec::encode(*line)), line);
}

using AppHistoryModelTest = ModelTest;

// A minute of the model: the scan finds `apps`, then the minute's tick.
void minute(ModelTest& test, AppModel& model, int m, std::vector<AppUsage> apps)
{
    // The scan must be finished before the tick, or the minute would be recorded from the list of
    // the minute before.
    test.clock = ModelTest::kStart + 60.0 * m;
    test.scanResult = ranked(std::move(apps));
    AppModelTestAccess::finishScan(model);
    test.tickAt(model, 60.0 * m);
}

// `ticks` of the model's two-second tick from `from` on, each walk it asks for
// done and delivered.
void ticksFrom(ModelTest& test, AppModel& model, double from, int ticks)
{
    // Counts from 1, so `from` itself is not ticked: 90 ticks from 0 run from 2 s to 180 s. Events
    // are processed after each walk so that its result is in before the next tick. A failed ASSERT
    // leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    for (int tick = 1; tick <= ticks; ++tick) {
        test.tickAt(model, from + 2.0 * tick);
        ASSERT_TRUE(AppModelTestAccess::waitForScans(model));
        QCoreApplication::processEvents();
    }
}

// One application gains 40 MiB a minute from 1 GiB, among 24 that stay between 300 and 530 MiB.
// The sizes never cross, so the ranking, and with it the set of recorded applications, is the same
// every minute.
std::vector<AppUsage> growingAmongSteady(int m)
{
    std::vector<AppUsage> apps;
    apps.push_back(app("leak.desktop", GiB + m * 40 * MiB, 50));
    for (int i = 0; i < 24; ++i)
        apps.push_back(app("steady" + std::to_string(i) + ".desktop", (300 + 10 * i) * MiB, 60 + i));
    return apps;
}

TEST_F(AppHistoryModelTest, TheModelRecordsEachMinuteMarksGrowthAndARestartKeepsEveryLine)
{
    auto model = start();
    // Drains the scan begun by start(), whose empty result could otherwise replace a list supplied
    // below.
    model->setAppsWatched(false);
    ASSERT_TRUE(AppModelTestAccess::waitForScans(*model));
    QCoreApplication::processEvents();

    for (int m = 1; m <= 40; ++m)
        minute(*this, *model, m, growingAmongSteady(m));
    const AppHistory& history = model->appHistory();
    EXPECT_EQ(history.lines().size(), AppHistory::kAppsPerMinute);
    ASSERT_TRUE(history.line("leak.desktop"));
    EXPECT_EQ(history.line("leak.desktop")->points.size(), 40u);

    const QList<AppEntry> apps = model->apps();
    ASSERT_EQ(apps.size(), 25);
    const auto leak = std::ranges::find(apps, QStringLiteral("leak.desktop"), &AppEntry::entry);
    ASSERT_NE(leak, apps.end());
    EXPECT_TRUE(leak->growing);
    // Thirty points have 29 steps between them: from minute 11 to minute 40 the size rises by 29 *
    // 40 = 1160 MiB in 1740 s.
    EXPECT_NEAR(leak->growthBytes, 29 * 40.0 * MiB, 1024);
    EXPECT_EQ(leak->growthSeconds, 29 * 60.0);
    EXPECT_EQ(std::ranges::count(apps, true, &AppEntry::growing), 1);

    // Copied first, because `history` must not be read once reset() has destroyed the model it
    // came from.
    const std::vector<AppLine> lines = history.lines();
    model.reset();
    model = start();
    EXPECT_EQ(model->appHistory().lines(), lines);
    model->setAppsWatched(false);
    ASSERT_TRUE(AppModelTestAccess::waitForScans(*model));
    QCoreApplication::processEvents();
    // No minute has passed since the restart, so the growth mark can only come from the restored
    // lines.
    const QList<AppEntry> listed = model->apps();
    const auto listedLeak = std::ranges::find(listed, QStringLiteral("leak.desktop"), &AppEntry::entry);
    ASSERT_NE(listedLeak, listed.end());
    EXPECT_TRUE(listedLeak->growing) << "the mark is back with the list";
}

TEST_F(AppHistoryModelTest, WithNoWindowOpenTheListIsWalkedOnceAMinuteAndRecorded)
{
    scanResult = {app("maps.desktop", 500 * MiB, 70)};
    const auto model = start();
    model->setAppsWatched(false);
    ASSERT_TRUE(AppModelTestAccess::waitForScans(*model));
    QCoreApplication::processEvents();
    // Taken after the starting scan is done, so the difference below counts only the walks made by
    // the ticks. A watched list, scanned on every second tick, would give 45 instead of 3.
    const int walked = walks;

    ASSERT_NO_FATAL_FAILURE(ticksFrom(*this, *model, 0, 90));  // three minutes
    EXPECT_EQ(walks - walked, 3);
    const AppLine* line = model->appHistory().line("maps.desktop");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->points.size(), 3u) << "minutes 1, 2 and 3; the first minute had no scan yet";
}

TEST_F(AppHistoryModelTest, WithNoWindowOpenAClockSetBackKeepsTheMinuteWalk)
{
    scanResult = {app("maps.desktop", 500 * MiB, 70)};
    const auto model = start();
    model->setAppsWatched(false);
    ASSERT_TRUE(AppModelTestAccess::waitForScans(*model));
    QCoreApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(ticksFrom(*this, *model, 3600, 60));  // two minutes an hour on
    const size_t before = model->appHistory().line("maps.desktop")->points.size();
    const int walked = walks;

    // The last walk now lies about an hour ahead of the clock. A schedule that merely waited for a
    // minute to pass since then would not walk at all during these ticks.
    ASSERT_NO_FATAL_FAILURE(ticksFrom(*this, *model, 0, 90));  // the clock set back an hour: three minutes
    EXPECT_EQ(walks - walked, 3);
    EXPECT_EQ(model->appHistory().line("maps.desktop")->points.size(), 3u) << "the point ahead goes; " << before;
}

TEST_F(AppHistoryModelTest, AnUnreadableStoredHistoryIsSetAsideAndANewOneBegins)
{
    // What is stored, and the copy set aside.
    const std::vector<std::tuple<std::string, QVariant, QByteArray>> cases = {
        {"corrupt", QByteArray("{\"lines\":[{\"entry\":"), QByteArray("{\"lines\":[{\"entry\":")},
        {"oversized", QByteArray(AppHistoryCodec::kMaxBlobBytes, ' ') + "{\"lines\":[]}",
         QByteArray(AppHistoryCodec::kMaxBlobBytes, ' ') + "{\"lines\":[]}"},
        {"text, not bytes", QStringLiteral("garbage"), QByteArray("garbage")},
    };
    for (const auto& [name, value, blob] : cases) {
        // Each case needs its own store and the starting time again, as minute() below moves the
        // clock on. The bad value has to be stored before start(), which reads it.
        useFreshStore();
        clock = kStart;
        store(QStringLiteral("appHistory"), value);
        auto model = start();
        model->setAppsWatched(false);
        ASSERT_TRUE(AppModelTestAccess::waitForScans(*model));
        QCoreApplication::processEvents();
        EXPECT_TRUE(model->appHistory().lines().empty()) << name;

        const QFileInfo file(storeFile());
        const QStringList setAside = file.dir().entryList({file.fileName() + ".appHistory-unreadable-*"});
        ASSERT_EQ(setAside.size(), 1) << name;
        QFile copy(file.dir().filePath(setAside[0]));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), blob) << name;
        copy.close();
        copy.remove();  // the next case's store sits in the same folder

        // One recorded minute shows that saving still works: the unreadable value is replaced by
        // one that decodes to a single line.
        minute(*this, *model, 1, {app("maps.desktop", 500 * MiB, 70)});
        const auto saved = stored(QStringLiteral("appHistory"));
        ASSERT_TRUE(saved) << name;
        const auto lines = AppHistoryCodec::decode(*saved);
        ASSERT_TRUE(lines) << name;
        EXPECT_EQ(lines->size(), 1u) << name;
    }
}

TEST_F(AppHistoryModelTest, TwoLumorasOnOneStoreKeepBothApplicationsLines)
{
    auto first = start();
    auto second = start();
    for (AppModel* model : {first.get(), second.get()}) {
        model->setAppsWatched(false);
        ASSERT_TRUE(AppModelTestAccess::waitForScans(*model));
    }
    QCoreApplication::processEvents();

    // The order within a minute decides the counts below. The first model saves before the second,
    // so its save at minute 3 finds the other's points only up to minute 2, while the second's
    // save finds all three of the first's.
    for (int m = 1; m <= 3; ++m) {
        minute(*this, *first, m, {app("maps.desktop", 500 * MiB, 70)});
        minute(*this, *second, m, {app("editor.desktop", 300 * MiB, 80)});
    }
    const auto points = [](const AppHistory& history, const char* entry) {
        const AppLine* line = history.line(entry);
        // An entry with no line counts as 0 points, so a lost line fails the comparison instead of
        // dereferencing null.
        return line ? line->points.size() : 0u;
    };
    EXPECT_EQ(points(second->appHistory(), "maps.desktop"), 3u) << "the other's lines join the last to save";
    EXPECT_EQ(points(second->appHistory(), "editor.desktop"), 3u);
    EXPECT_EQ(points(first->appHistory(), "editor.desktop"), 2u) << "as stored at the first's last save";

    first.reset();
    second.reset();
    const auto restarted = start();
    EXPECT_EQ(points(restarted->appHistory(), "maps.desktop"), 3u);
    EXPECT_EQ(points(restarted->appHistory(), "editor.desktop"), 3u);
}

}  // namespace
