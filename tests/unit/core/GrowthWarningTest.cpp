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
    const std::vector<GrowthWarning::Candidate> both = {{"small.desktop", 600}, {"big.desktop", 3000}};

    EXPECT_EQ(warning.due(0, H::good, both), std::nullopt) << "memory is fine: nothing to say";
    EXPECT_EQ(warning.due(60, H::tight, both), "big.desktop") << "the one that grew most first";
    EXPECT_EQ(warning.due(120, H::critical, both), "small.desktop") << "then the other";
    EXPECT_EQ(warning.due(180, H::critical, both), std::nullopt);
    EXPECT_EQ(warning.due(60 + 6 * kHour - 1, H::tight, both), std::nullopt);
    EXPECT_EQ(warning.due(60 + 6 * kHour, H::tight, both), "big.desktop");
    EXPECT_EQ(warning.due(60 + 6 * kHour + 60, H::tight, {}), std::nullopt) << "nothing growing";
}

}  // namespace
