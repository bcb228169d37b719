// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/AppGrowth.h"

namespace {

// Builds synthetic footprint lines with one point a minute and checks two judgements made on them.
// `line()` turns a function of the minute into points that end at `kNow`, so each table row is
// little more than a shape and an expected verdict. `keepsGrowing` gives a value only for a
// steady, large rise within its window, while `hourChange` always gives a result, whose kind can
// be `unknown`. The expected figures follow from where each window begins: its first point lies 29
// or 59 minutes before `kNow`, not 30 or 60.
constexpr int64_t MB = int64_t(1) << 20;
constexpr int64_t GB = int64_t(1) << 30;
constexpr double kNow = 800'000'000;  // any clock value; the rule only looks at differences

// A line of one point a minute, the last at kNow, from `minutes` minutes ago:
// bytes(m) gives the footprint m minutes into the line; restartAt marks the
// minute a new instance began (none when negative).
std::vector<FootprintPoint> line(int minutes, const std::function<double(int)>& bytes, int restartAt = -1)
{
    std::vector<FootprintPoint> points;
    // Both ends count: `line(30, …)` has 31 points, the first 1800 s before `kNow`, and `line(0,
    // …)` has just one.
    for (int m = 0; m <= minutes; ++m)
        points.push_back({kNow - 60.0 * (minutes - m), int64_t(bytes(m)), m == restartAt});
    return points;
}

// Repeatable noise in [-1, 1].
double noise(int m)
{
    // Two sines of half amplitude cannot add up to more than 1 in size, and with no random state
    // minute m gets the same value in each run.
    return std::sin(double(m) * 12.9898) * 0.5 + std::sin(double(m) * 78.233) * 0.5;
}

struct GrowthCase {
    std::string name;
    std::vector<FootprintPoint> line;
    bool growing;
};

TEST(AppGrowthTest, KeepsGrowingOnlyForASteadyLargeRiseOfOneInstance)
{
    // The figures in the names count from the window's first point, m = 1 in a 30-minute line. At
    // 18 MB a minute the rise is 29 × 18 = 522 MB; on 1.6 GB + 18 MB that is 32 %, but on 2.1 GB +
    // 18 MB only 24 %, so the same rise passes in one row and fails in the other. In the step case
    // the drift is 29 × 20 = 580 MB and the step 1740 MB.
    const std::vector<GrowthCase> cases = {
        {"steady leak, 1 GB to 2 GB", line(30, [](int m) { return GB + m * GB / 30.0; }), true},
        {"steady leak under noise", line(30, [](int m) { return GB + m * GB / 30.0 + 40.0 * MB * noise(m); }), true},
        {"leak seen for two hours", line(120, [](int m) { return 200.0 * MB + m * 20.0 * MB; }), true},
        {"leak, restarted long before the window",
         line(60, [](int m) { return m < 10 ? 3.0 * GB : 200.0 * MB + (m - 10) * 40.0 * MB; }, 10), true},
        {"+522 MB, 32 %", line(30, [](int m) { return 1.6 * GB + m * 18.0 * MB; }), true},
        {"garbage-collector sawtooth", line(30, [](int m) { return GB + (m % 6) * 300.0 * MB; }), false},
        {"sawtooth climbing little", line(30, [](int m) { return GB + (m % 6) * 300.0 * MB + m * 5.0 * MB; }), false},
        {"one step up after a page load", line(30, [](int m) { return m < 15 ? GB : 2.0 * GB; }), false},
        {"a step three times the drift", line(30, [](int m) { return GB + m * 20.0 * MB + (m >= 16 ? 1740.0 * MB : 0); }),
         false},
        {"restart inside the window", line(30, [](int m) { return m < 10 ? 2.0 * GB : 200.0 * MB + (m - 10) * 80.0 * MB; }, 10),
         false},
        {"fresh start climbing", line(29, [](int m) { return 100.0 * MB + m * 60.0 * MB; }, 0), false},
        {"slow leak under the size floor: +377 MB, 36 %", line(30, [](int m) { return GB + m * 13.0 * MB; }), false},
        {"large app, +600 MB is 7 %", line(30, [](int m) { return 8.0 * GB + m * 20.0 * MB; }), false},
        {"+522 MB on 2.1 GB is under 25 %", line(30, [](int m) { return 2.1 * GB + m * 18.0 * MB; }), false},
        {"noise about a level", line(30, [](int m) { return 1.5 * GB + 300.0 * MB * noise(m); }), false},
        {"shrinking", line(30, [](int m) { return 3.0 * GB - m * GB / 30.0; }), false},
        {"flat", line(30, [](int) { return 2.0 * GB; }), false},
    };
    for (const GrowthCase& c : cases)
        EXPECT_EQ(AppGrowth::keepsGrowing(c.line, kNow).has_value(), c.growing) << c.name;
}

TEST(AppGrowthTest, ALineWithGapsOrOutOfDateIsNotJudged)
{
    const auto leak = [](int m) { return GB + m * GB / 30.0; };
    std::vector<FootprintPoint> sparse;
    // Dividing `kNow` by 60 and cutting to a whole number leaves remainder 1 modulo 3, so this
    // keeps the points 28, 25, … and 1 minutes old: ten of them, the newest still recent.
    for (const FootprintPoint& p : line(30, leak))
        if (int(p.time / 60) % 3 == 0)  // one point in three: 10 or 11 of them
            sparse.push_back(p);
    EXPECT_FALSE(AppGrowth::keepsGrowing(sparse, kNow));

    std::vector<FootprintPoint> lateStart = line(30, leak);
    lateStart.erase(lateStart.begin(), lateStart.begin() + 8);  // seen only for the last 22 minutes
    EXPECT_FALSE(AppGrowth::keepsGrowing(lateStart, kNow));

    // The whole line is the control: the same leak passes here, so the refusals above come from
    // the missing points and not from the slope.
    const std::vector<FootprintPoint> full = line(30, leak);
    EXPECT_TRUE(AppGrowth::keepsGrowing(full, kNow));
    EXPECT_FALSE(AppGrowth::keepsGrowing(full, kNow + 10 * 60)) << "no point for ten minutes";
    EXPECT_FALSE(AppGrowth::keepsGrowing({}, kNow));
}

TEST(AppGrowthTest, GrowthSaysHowMuchOverWhatTime)
{
    // The line is longer than the window, so its older part must not count: from m = 0 the rise
    // would be 1800 MB over 45 minutes, from m = 16 it is 1160 MB over 29.
    const auto growth = AppGrowth::keepsGrowing(line(45, [](int m) { return GB + m * 40.0 * MB; }), kNow);
    ASSERT_TRUE(growth);
    // The window holds the 30 minutes from 29 minutes ago to now.
    EXPECT_DOUBLE_EQ(growth->seconds, 29 * 60.0);
    EXPECT_NEAR(double(growth->bytes), 29 * 40.0 * MB, 1.0);
}

TEST(AppGrowthTest, HourChangeComparesTheLastPointWithTheHoursFirst)
{
    using K = AppGrowth::HourChange::Kind;
    struct Case {
        std::string name;
        std::vector<FootprintPoint> line;
        AppGrowth::HourChange expected;
    };
    // A point exactly an hour old is already outside. In the 60-minute lines the comparison starts
    // at m = 1, which is why the 5 GB at m = 0 is ignored and the fall is 59 × 5 = 295 MB. A
    // restart moves the start later still: from m = 40 to 60 the rise is 200 MB in 20 minutes.
    const std::vector<Case> cases = {
        {"grew 1.4 GB", line(90, [](int m) { return m <= 30 ? GB : GB + (m - 31) * 1.4 * GB / 59; }),
         {K::grew, int64_t(1.4 * GB), 59 * 60.0}},
        {"shrank 300 MB", line(60, [](int m) { return m == 0 ? 5.0 * GB : 2.0 * GB - m * 5.0 * MB; }),
         {K::shrank, -295 * MB, 59 * 60.0}},
        {"60 MB is steady", line(60, [](int m) { return GB + m * MB; }), {K::steady, 59 * MB, 59 * 60.0}},
        {"150 MB on 4 GB is steady", line(60, [](int m) { return 4.0 * GB + m * 2.5 * MB; }),
         {K::steady, int64_t(147.5 * MB), 59 * 60.0}},
        {"measured from the restart", line(60, [](int m) { return m < 40 ? 3.0 * GB : 100.0 * MB + (m - 40) * 10.0 * MB; }, 40),
         {K::grew, 200 * MB, 20 * 60.0}},
        {"restart at the last point", line(60, [](int) { return GB; }, 60), {}},
        {"one point", line(0, [](int) { return GB; }), {}},
    };
    for (const Case& c : cases) {
        const AppGrowth::HourChange change = AppGrowth::hourChange(c.line, kNow);
        EXPECT_EQ(change.kind, c.expected.kind) << c.name;
        // An unknown change is checked by its kind alone; its bytes and seconds are not compared.
        if (c.expected.kind == K::unknown)
            continue;
        // The slack of 1 MB covers the fractions of a byte lost when doubles such as 1.4 * GB are
        // cut to whole numbers.
        EXPECT_NEAR(double(change.bytes), double(c.expected.bytes), double(MB)) << c.name;
        EXPECT_DOUBLE_EQ(change.seconds, c.expected.seconds) << c.name;
    }
}

}  // namespace
