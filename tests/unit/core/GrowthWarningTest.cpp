// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/GrowthWarning.h"

namespace {

using H = MemorySnapshot::Health;
constexpr double kHour = 3600;

TEST(GrowthWarningTest, WarnsOncePerApplicationInSixHoursWhileMemoryIsShort)
{
    GrowthWarning warning;
    // The smaller growth is listed first, so a pick by list order would fail the check at 60 s.
    const std::vector<GrowthWarning::Candidate> both = {{"small.desktop", 600}, {"big.desktop", 3000}};

    EXPECT_EQ(warning.due(0, H::good, both), std::nullopt) << "memory is fine: nothing to say";
    EXPECT_EQ(warning.due(60, H::tight, both), "big.desktop") << "the one that grew most first";
    EXPECT_EQ(warning.due(120, H::critical, both), "small.desktop") << "then the other";
    EXPECT_EQ(warning.due(180, H::critical, both), std::nullopt);
    // The six hours run from each application's own warning: big.desktop, warned at 60 s, is held
    // until 21,660 s, while small.desktop, warned at 120 s, is held a minute longer.
    EXPECT_EQ(warning.due(60 + 6 * kHour - 1, H::tight, both), std::nullopt);
    EXPECT_EQ(warning.due(60 + 6 * kHour, H::tight, both), "big.desktop");
    EXPECT_EQ(warning.due(60 + 6 * kHour + 60, H::tight, {}), std::nullopt) << "nothing growing";
}

TEST(GrowthWarningTest, WarningsTakenInHoldBackByTheLaterTimeAndOnlyForSixHours)
{
    const double now = 100 * kHour;
    GrowthWarning warning;
    ASSERT_EQ(warning.due(now - kHour, H::tight, {{"maps.desktop", 1}}), "maps.desktop");
    // Each entry tests one rule: an older time does not replace the own one, a recent one is taken
    // over, and one exactly six hours old has already lapsed.
    warning.merge({{"maps.desktop", now - 5 * kHour}, {"files.desktop", now - 2 * kHour},
                   {"stale.desktop", now - 6 * kHour}, {"ahead.desktop", now + 7 * kHour}},
                  now);

    EXPECT_EQ(warning.warned(), (GrowthWarning::Warned{{"maps.desktop", now - kHour}, {"files.desktop", now - 2 * kHour}}))
        << "the later of two times counts; one six hours old, or from a clock far ahead, holds nothing back";
    const std::vector<GrowthWarning::Candidate> all = {
        {"maps.desktop", 3}, {"files.desktop", 2}, {"stale.desktop", 1}, {"ahead.desktop", 1}};
    // A warning given is recorded at once, so repeated calls at the same time move on down the
    // list until nothing is left.
    EXPECT_EQ(warning.due(now, H::tight, all), "stale.desktop");
    EXPECT_EQ(warning.due(now, H::tight, all), "ahead.desktop");
    EXPECT_EQ(warning.due(now, H::tight, all), std::nullopt);
}

TEST(GrowthWarningTest, KeepsTheLatestWarningsUpToItsBound)
{
    GrowthWarning::Warned many;
    // Application i was warned at second i, so the 50 records beyond the bound that must go are
    // app0 to app49.
    for (size_t i = 0; i < GrowthWarning::kMaxRecords + 50; ++i)
        many.emplace("app" + std::to_string(i) + ".desktop", double(i));
    GrowthWarning warning;
    warning.merge(many, double(GrowthWarning::kMaxRecords + 50));

    ASSERT_EQ(warning.warned().size(), GrowthWarning::kMaxRecords);
    EXPECT_FALSE(warning.warned().contains("app49.desktop"));
    EXPECT_TRUE(warning.warned().contains("app50.desktop"));
}

}  // namespace
