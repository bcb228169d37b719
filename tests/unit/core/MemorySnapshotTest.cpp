#include <gtest/gtest.h>

#include "core/MemorySnapshot.h"

namespace {

constexpr int64_t kTotal = 1'000'000'000;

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
    const Case cases[] = {
        {0, 1, 0, H::good},           // total 0 reads as 0 % used
        {0, 2, 0, H::tight},
        {0, 4, 0, H::critical},
        {800'000'000, 1, kTotal, H::good},       // exactly 0.8 is good
        {800'000'001, 1, kTotal, H::tight},
        {920'000'000, 1, kTotal, H::tight},      // exactly 0.92 is tight
        {920'000'001, 1, kTotal, H::critical},
        {920'000'001, 2, kTotal, H::critical},
        {100'000'000, 2, kTotal, H::tight},
        {100'000'000, 3, kTotal, H::tight},      // 3 behaves like 2
        {100'000'000, 4, kTotal, H::critical},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withUsed(c.used, c.pressure, c.total).health(), c.expected)
            << "used " << c.used << " pressure " << c.pressure << " total " << c.total;
}

TEST(MemorySnapshotTest, PercentRoundsHalfAwayFromZero)
{
    struct Case { int64_t used; int64_t total; int64_t percent; };
    const Case cases[] = {
        {625, 1000, 63}, {624, 1000, 62}, {995, 1000, 100},
        {1046, 1000, 105},  // above total: not clamped
        {5, 0, 0},          // total 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(withUsed(c.used, 1, c.total).usedPercentRounded(), c.percent) << c.used << "/" << c.total;
}

TEST(MemorySnapshotTest, FreeBytesFloorAtZero)
{
    MemorySnapshot s = withUsed(600);
    s.total = 1000;
    s.cached = 300;
    EXPECT_EQ(s.freeBytes(), 100);
    s.cached = 500;
    EXPECT_EQ(s.freeBytes(), 0);
}

}  // namespace
