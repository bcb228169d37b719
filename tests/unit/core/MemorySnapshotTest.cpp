// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/MemorySnapshot.h"

namespace {

// Pins down the figures a MemorySnapshot derives from its raw fields: the health level, the
// rounded used percentage and the free bytes. A helper builds each snapshot from one used figure,
// and the tests then ask it for one derived value at a time. The round total makes 0.8 and 0.92 of
// it whole byte counts, so a single extra byte is enough to cross a threshold.
constexpr int64_t kTotal = 1'000'000'000;

// Puts the whole used figure in `app` and leaves `cached` at its default, so a test that needs
// cached memory sets it afterwards.
MemorySnapshot withUsed(int64_t used, long pressure = 1, int64_t total = kTotal)
{
    MemorySnapshot s;
    s.total = total;
    s.app = used;
    s.pressureLevel = pressure;
    return s;
}

using H = MemorySnapshot::Health;

TEST(MemorySnapshotTest, HealthAtTheBoundaries)
{
    struct Case { int64_t used; long pressure; int64_t total; H expected; };
    // The worse of used fraction and pressure level wins: 100'000'000 bytes is only 10 % used, yet
    // pressure 4 makes it critical, and 920'000'001 bytes is critical even at pressure 1.
    const Case cases[] = {
        {.used = 0, .pressure = 1, .total = 0, .expected = H::good},  // total 0 reads as 0 % used
        {.used = 0, .pressure = 2, .total = 0, .expected = H::tight},
        {.used = 0, .pressure = 4, .total = 0, .expected = H::critical},
        {.used = 800'000'000, .pressure = 1, .total = kTotal, .expected = H::good},  // exactly 0.8 is good
        {.used = 800'000'001, .pressure = 1, .total = kTotal, .expected = H::tight},
        {.used = 920'000'000, .pressure = 1, .total = kTotal, .expected = H::tight},  // exactly 0.92 is tight
        {.used = 920'000'001, .pressure = 1, .total = kTotal, .expected = H::critical},
        {.used = 920'000'001, .pressure = 2, .total = kTotal, .expected = H::critical},
        {.used = 100'000'000, .pressure = 2, .total = kTotal, .expected = H::tight},
        {.used = 100'000'000, .pressure = 3, .total = kTotal, .expected = H::tight},  // 3 behaves like 2
        {.used = 100'000'000, .pressure = 4, .total = kTotal, .expected = H::critical},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withUsed(c.used, c.pressure, c.total).health(), c.expected)
            << "used " << c.used << " pressure " << c.pressure << " total " << c.total;
}

TEST(MemorySnapshotTest, PercentRoundsHalfAwayFromZero)
{
    struct Case { int64_t used; int64_t total; int64_t percent; };
    // 625 of 1000 is 62.5 % and goes up to 63; 624 is 62.4 % and goes down to 62.
    const Case cases[] = {
        {.used = 625, .total = 1000, .percent = 63},
        {.used = 624, .total = 1000, .percent = 62},
        {.used = 995, .total = 1000, .percent = 100},
        {.used = 1046, .total = 1000, .percent = 105},  // above total: not clamped
        {.used = 5, .total = 0, .percent = 0},  // total 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(withUsed(c.used, 1, c.total).usedPercentRounded(), c.percent) << c.used << "/" << c.total;
}

TEST(MemorySnapshotTest, FreeBytesFloorAtZero)
{
    MemorySnapshot s = withUsed(600);
    // Replaces the default total: 1000 - 600 - 300 leaves 100, while 500 cached would give -100
    // and must come back as 0.
    s.total = 1000;
    s.cached = 300;
    EXPECT_EQ(s.freeBytes(), 100);
    s.cached = 500;
    EXPECT_EQ(s.freeBytes(), 0);
}

}  // namespace
