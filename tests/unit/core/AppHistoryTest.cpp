// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppHistory.h"

namespace {

// Feeds scripted scans and stored lines to an `AppHistory` and checks which points and lines
// survive. `record` adds up one scan's applications by entry and appends to their lines; `restore`
// and `merge` take in finished lines, with a current time to judge them by. The same bounds are
// tested on both routes: twenty points a minute, a limited age, and no point ahead of the clock.
// `app()` makes the input, while `sizes()` and `newInstances()` reduce a line to plain vectors
// that can be compared whole.
constexpr int64_t MiB = int64_t(1) << 20;
// A multiple of 60, so offsets 0 to 59 fall in one clock minute; the per-minute bound in the last
// test is counted on that basis.
constexpr double kStart = 757382400;

// The pid and `startTime` together tell processes apart: the default of 1 makes repeated calls
// with one pid the same process, and another value stands for a reused pid.
AppUsage app(std::string entry, int64_t bytes, int32_t pid, uint64_t startTime = 1)
{
    AppUsage usage;
    usage.id = pid;
    usage.entry = std::move(entry);
    usage.footprint.bytes = bytes;
    usage.app = {pid, startTime, 1000};
    return usage;
}

std::vector<int64_t> sizes(const AppLine& line)
{
    std::vector<int64_t> out;
    for (const FootprintPoint& p : line.points)
        out.push_back(p.bytes);
    return out;
}

std::vector<bool> newInstances(const AppLine& line)
{
    std::vector<bool> out;
    for (const FootprintPoint& p : line.points)
        out.push_back(p.newInstance);
    return out;
}

TEST(AppHistoryTest, KeepsTheHeaviestTwentyEntriesAMinuteWithSharedEntriesAddedUp)
{
    std::vector<AppUsage> apps;
    for (int i = 0; i < 30; ++i)
        apps.push_back(app("app" + std::to_string(i) + ".desktop", (100 + i) * MiB, 100 + i));
    apps.push_back(app("app0.desktop", 50 * MiB, 99));  // a second window process of app0: 150 MiB together
    apps.push_back(app("", 900 * MiB, 98));             // no entry: no line

    AppHistory history;
    history.record(kStart, apps);
    // The application without an entry would be the heaviest at 900 MiB, but it takes none of the
    // twenty places.
    EXPECT_EQ(history.lines().size(), AppHistory::kAppsPerMinute);
    ASSERT_TRUE(history.line("app0.desktop"));
    EXPECT_EQ(sizes(*history.line("app0.desktop")), std::vector<int64_t>{150 * MiB});
    EXPECT_TRUE(history.line("app29.desktop"));
    // With 150 MiB app0 comes first, then app29 down to app11 (129 to 111 MiB) fill the other 19
    // places, so app10 with 110 MiB just misses.
    EXPECT_TRUE(history.line("app11.desktop"));
    EXPECT_FALSE(history.line("app10.desktop")) << "the 21st heaviest";
}

TEST(AppHistoryTest, ALineFollowsItsEntryAcrossRestartsAndMarksEachNewInstance)
{
    AppHistory history;
    const std::vector<std::vector<AppUsage>> scans = {
        {app("maps.desktop", 100 * MiB, 10)},
        {app("maps.desktop", 110 * MiB, 10)},
        {app("maps.desktop", 120 * MiB, 10), app("maps.desktop", 5 * MiB, 11)},  // a second owner joins
        {app("maps.desktop", 40 * MiB, 11)},  // the owner that carried the line left: another process carries it
        {},                                                                    // not running
        {app("maps.desktop", 30 * MiB, 10, 2)},  // pid 10 again, but a new process
    };
    for (size_t minute = 0; minute < scans.size(); ++minute)
        history.record(kStart + 60.0 * double(minute), scans[minute]);

    const AppLine* line = history.line("maps.desktop");
    ASSERT_TRUE(line);
    // Six scans give five points: the minute without the application adds none, not a zero. The
    // third is the sum of both owners, 120 + 5 MiB.
    EXPECT_EQ(sizes(*line), (std::vector<int64_t>{100 * MiB, 110 * MiB, 125 * MiB, 40 * MiB, 30 * MiB}));
    // A second process joining at 125 MiB sets no mark, because pid 10 still carries the line. The
    // mark comes when the carrier changes, first to pid 11 and then to the new pid 10.
    EXPECT_EQ(newInstances(*line), (std::vector<bool>{true, false, false, true, true}));
    EXPECT_EQ(line->instance, (ProcessHandle{10, 2, 1000}));
}

TEST(AppHistoryTest, KeepsTwentyFourHoursInWholeSecondsAndKiB)
{
    AppHistory history;
    // The time is cut to the whole second, and the 700 bytes beyond 1000 KiB are stored as a full
    // KiB, giving 1001.
    history.record(kStart + 0.75, {app("a.desktop", 1000 * 1024 + 700, 1)});
    history.record(kStart + 0.9, {app("a.desktop", 5, 1)});  // within the same second: nothing
    history.record(kStart + 3600, {app("a.desktop", 2 * MiB, 1)});
    ASSERT_EQ(history.line("a.desktop")->points.size(), 2u);
    EXPECT_EQ(history.line("a.desktop")->points[0], (FootprintPoint{kStart, 1001 * 1024, true}));

    // Recording only b.desktop from here on shows that a line ages even in scans its own
    // application is absent from.
    history.record(kStart + AppHistory::kSpanSeconds, {app("b.desktop", MiB, 2)});
    EXPECT_EQ(history.line("a.desktop")->points.size(), 2u) << "a point exactly 24 hours old stays";
    history.record(kStart + AppHistory::kSpanSeconds + 1, {app("b.desktop", MiB, 2)});
    EXPECT_EQ(history.line("a.desktop")->points.size(), 1u);
    // The second point was made at 3600 s, so it is now one second past the span, and the line
    // goes with it.
    history.record(kStart + AppHistory::kSpanSeconds + 3601, {app("b.desktop", MiB, 2)});
    EXPECT_FALSE(history.line("a.desktop")) << "a line with nothing left goes";
}

TEST(AppHistoryTest, AClockSetBackDropsThePointsAheadOfItAndRecordingGoesOn)
{
    AppHistory history;
    history.record(kStart, {app("a.desktop", MiB, 1)});
    history.record(kStart + 3600, {app("a.desktop", 2 * MiB, 1)});  // the clock ran an hour ahead
    // The point at 3600 s now lies in the future and has to go, or the new one at 60 s would leave
    // the line running backwards in time.
    history.record(kStart + 60, {app("a.desktop", 3 * MiB, 1)});    // and is set right
    ASSERT_TRUE(history.line("a.desktop"));
    EXPECT_EQ(sizes(*history.line("a.desktop")), (std::vector<int64_t>{MiB, 3 * MiB}));

    AppLine ahead{"b.desktop", {2, 1, 1000}, {{kStart, MiB, true}, {kStart + 3600, 2 * MiB, false}}};
    history.restore({ahead}, kStart + 60);
    ASSERT_TRUE(history.line("b.desktop"));
    EXPECT_EQ(sizes(*history.line("b.desktop")), (std::vector<int64_t>{MiB})) << "a point dated after now is not restored";
}

TEST(AppHistoryTest, KeepsTheLinesSeenMostRecently)
{
    AppHistory history;
    // Each application is seen in a single minute, so the order of recording is also the order of
    // last sight: the 30 surplus lines push out app0 to app29.
    const size_t lines = AppHistory::kMaxLines + 30;
    for (size_t i = 0; i < lines; ++i)
        history.record(kStart + 60.0 * double(i), {app("app" + std::to_string(i), MiB, int32_t(i + 2))});
    ASSERT_EQ(history.lines().size(), AppHistory::kMaxLines);
    EXPECT_EQ(history.lines().front().entry, "app30");
    EXPECT_EQ(history.lines().back().entry, "app" + std::to_string(lines - 1));
}

TEST(AppHistoryTest, RestoreKeepsOnlyWhatRecordCouldHaveMade)
{
    const auto line = [](std::string entry, std::vector<double> times) {
        AppLine out;
        out.entry = std::move(entry);
        for (const double t : times)
            out.points.push_back({kStart + t, MiB, false});
        return out;
    };
    AppHistory history;
    // Each line but the first breaks one rule or more: an entry already taken, no entry, an entry
    // of 300 characters, times that fall or repeat, or a point beyond the span. The second "ok"
    // line must not extend the first; its point at 120 s is also later than the current time of 60
    // s.
    history.restore({line("ok", {0, 60}), line("ok", {120}), line("", {0}), line(std::string(300, 'x'), {0}),
                     line("backwards", {60, 0}), line("twice", {60, 60}), line("old", {-AppHistory::kSpanSeconds - 1})},
                    kStart + 60);
    ASSERT_EQ(history.lines().size(), 1u);
    EXPECT_EQ(history.lines()[0], line("ok", {0, 60}));
}

TEST(AppHistoryTest, NoMinuteHoldsMoreThanTwentyPointsHoweverTheLinesCameTogether)
{
    // Three Lumoras on one home, each recording its own twenty apps in the same minutes.
    const auto session = [](int first) {
        AppHistory history;
        for (int minute = 0; minute < 3; ++minute) {
            std::vector<AppUsage> apps;
            for (int i = first; i < first + 20; ++i)
                apps.push_back(app("app" + std::to_string(i), (i + 1) * MiB, i + 2));
            // The integer division shifts the sessions by 0, 1 and 2 seconds, so their points
            // share a minute without sharing a time.
            history.record(kStart + 60.0 * minute + first / 20, apps);
        }
        return history.lines();
    };
    AppHistory merged;
    merged.restore(session(0), kStart + 200);
    merged.merge(session(20), kStart + 200);
    merged.merge(session(40), kStart + 200);
    // Of the 180 points offered, 20 in each of three minutes remain. The third session's
    // applications weigh 41 to 60 MiB, so they displace the other two sessions entirely, and lines
    // left without points vanish.
    EXPECT_EQ(merged.pointCount(), 3 * AppHistory::kAppsPerMinute);
    // The heaviest twenty each minute stay: those of the third session.
    ASSERT_EQ(merged.lines().size(), AppHistory::kAppsPerMinute);
    for (const AppLine& line : merged.lines())
        EXPECT_GE(std::stoi(line.entry.substr(3)), 40) << line.entry;

    // A stored line with a point every second is held to the same bound, and a
    // dropped point that began an instance passes that on to the next one kept.
    AppLine dense{"dense", {}, {}};
    // In the first minute 30 points of 100 MiB compete for 20 places, so the light point at second
    // 0, which carries the mark, is dropped. In the second minute 60 points of 1 MiB meet the
    // single 50 MiB point of "other", which must win a place.
    for (int s = 0; s < 120; ++s)
        dense.points.push_back({kStart + s, (s >= 1 && s <= 30 ? 100 : 1) * MiB, s == 0});
    AppLine other{"other", {}, {}};
    other.points.push_back({kStart + 90, 50 * MiB, true});
    AppHistory restored;
    restored.restore({dense, other}, kStart + 200);
    ASSERT_NE(restored.line("dense"), nullptr);
    EXPECT_EQ(restored.pointCount(), 2 * AppHistory::kAppsPerMinute);
    // The first point, light, went; the next one kept begins the instance.
    EXPECT_EQ(restored.line("dense")->points.front().time, kStart + 1);
    // Without the handover the start of the instance would vanish from the line along with the
    // dropped point.
    EXPECT_TRUE(restored.line("dense")->points.front().newInstance);
    EXPECT_NE(restored.line("other"), nullptr);
}

}  // namespace
