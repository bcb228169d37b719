// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/Text.h"

namespace {

using Parts = std::vector<std::string_view>;

// Pins down the edge cases of the text helpers: empty parts, runs of blanks, a missing or trailing
// slash, and input that is almost a number. Each test calls its helper on literals and shares no
// state with the others.
TEST(TextTest, SplitKeepsEmptyParts)
{
    EXPECT_EQ(split("a,,b", ','), (Parts{"a", "", "b"}));
    EXPECT_EQ(split("a,", ','), (Parts{"a", ""}));
    EXPECT_EQ(split("", ','), (Parts{""}));
}

TEST(TextTest, NextTokenSkipsSpacesTabsAndCarriageReturns)
{
    // The calls below share one view, and each takes its token off the front, so their order
    // matters. The last call finds only "\r" and leaves the view empty.
    std::string_view text = " \tMemTotal:\r 16384  kB\r";
    EXPECT_EQ(nextToken(text), "MemTotal:");
    EXPECT_EQ(nextToken(text), "16384");
    EXPECT_EQ(nextToken(text), "kB");
    EXPECT_EQ(nextToken(text), "");
    EXPECT_TRUE(text.empty());
}

TEST(TextTest, BaseNameIsWhatFollowsTheLastSlash)
{
    EXPECT_EQ(baseName("/usr/bin/env"), "env");
    EXPECT_EQ(baseName("env"), "env");
    EXPECT_EQ(baseName("/usr/bin/"), "");
}

TEST(TextTest, ParseWholeTakesOnlyAWholeNumberInRange)
{
    EXPECT_EQ(parseWhole<int64_t>("42"), 42);
    EXPECT_EQ(parseWhole<int64_t>("-5"), -5);
    EXPECT_EQ(parseWhole<double>("1e3"), 1000.0);
    for (const char* junk : {"", " 42", "42 ", "4x2", "0x10"})
        EXPECT_FALSE(parseWhole<int64_t>(junk)) << '"' << junk << '"';
    // 256 is one past the largest uint8_t, and -1 must be refused rather than wrap to a huge
    // unsigned value.
    EXPECT_FALSE(parseWhole<uint8_t>("256"));
    EXPECT_FALSE(parseWhole<uint64_t>("-1"));
}

}  // namespace
