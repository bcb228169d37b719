// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/MemoryCleaner.h"

namespace {

constexpr int64_t MiB = int64_t{1} << 20;
constexpr int64_t GiB = int64_t{1} << 30;

// A snapshot whose used bytes are all `app`.
MemorySnapshot memory(int64_t total, int64_t used, int64_t cached, long pressure = 1, int64_t swap = 0,
    int64_t compressed = 0)
{
    MemorySnapshot snapshot;
    snapshot.total = total;
    snapshot.app = used - compressed;
    snapshot.compressed = compressed;
    snapshot.cached = cached;
    snapshot.swapUsed = swap;
    snapshot.pressureLevel = pressure;
    return snapshot;
}

// Plays the system for one run: fixed readings before, during and after the
// allocation phase, a scripted clock, and a log of what the cleaner did.
struct FakeSystem {
    MemorySnapshot start;
    MemorySnapshot during;
    MemorySnapshot end;
    int failingAllocation = 0;  // 1-based; 0 when every allocation succeeds
    std::vector<double> clock{0.0};  // successive readings; the last one repeats

    int allocations = 0;
    int held = 0;
    bool released = false;
    size_t clockReads = 0;
    std::vector<double> progress{};
    std::vector<double> sleeps{};
    std::vector<double> deadlines{};
    std::vector<std::string> log{};

    MemoryCleaner::System system()
    {
        return {
            .read = [this] {
                log.push_back("read");
                return log.size() == 1 ? start : released ? end : during;
            },
            .allocateChunk = [this](double deadline) {
                deadlines.push_back(deadline);
                const bool ok = ++allocations != failingAllocation;
                held += ok;
                log.push_back(ok ? "allocate" : "allocate fails");
                return ok;
            },
            .releaseAll = [this] {
                released = true;
                log.push_back("release " + std::to_string(held));
            },
            .seconds = [this] { return clock[std::min(clockReads++, clock.size() - 1)]; },
            .sleep = [this](double seconds) {
                sleeps.push_back(seconds);
                log.push_back("sleep");
            },
        };
    }

    int64_t run()
    {
        return MemoryCleaner::run(system(), [this](double fraction) {
            progress.push_back(fraction);
            log.push_back("progress");
        });
    }
};

struct StopCase {
    const char* name;
    MemorySnapshot start;
    MemorySnapshot during;
    int failingAllocation = 0;  // which allocation fails; 0: none
    std::vector<double> clock = {0};
    int chunks;
    std::vector<double> progress{};
};

// 256 MiB total, all of it cached: the target is half of it, 128 MiB, two chunks.
const MemorySnapshot roomy = memory(256 * MiB, 0, 256 * MiB);

const StopCase stopCases[] = {
    {.name = "PressureWarningAtStart", .start = memory(256 * MiB, 0, 256 * MiB, 2), .during = roomy,
        .chunks = 0, .progress = {1.0}},
    {.name = "PressureCriticalAtStart", .start = memory(256 * MiB, 0, 256 * MiB, 4), .during = roomy,
        .chunks = 0, .progress = {1.0}},
    {.name = "NothingReclaimable", .start = memory(256 * MiB, 256 * MiB, 0), .during = roomy,
        .chunks = 0, .progress = {1.0}},
    // 0.85 × 2 bytes truncates to a target of 1 byte.
    {.name = "TargetOneByte", .start = memory(256 * MiB, 256 * MiB - 2, 2), .during = roomy,
        .chunks = 1, .progress = {1.0, 1.0}},
    // Half of 200 MiB caps the target at 100 MiB.
    {.name = "Target100MiB", .start = memory(200 * MiB, 0, 200 * MiB), .during = roomy,
        .chunks = 2, .progress = {0.64, 1.0, 1.0}},
    {.name = "Target128MiB", .start = roomy, .during = roomy, .chunks = 2, .progress = {0.5, 1.0, 1.0}},
    {.name = "PressureRisesDuringRun", .start = roomy, .during = memory(256 * MiB, 0, 256 * MiB, 2),
        .chunks = 1, .progress = {0.5, 1.0}},
    {.name = "SwapGrowsExactlyByLimit", .start = roomy,
        .during = memory(256 * MiB, 0, 256 * MiB, 1, 128 * MiB), .chunks = 2, .progress = {0.5, 1.0, 1.0}},
    {.name = "SwapGrowsByOneByteMore", .start = roomy,
        .during = memory(256 * MiB, 0, 256 * MiB, 1, 128 * MiB + 1), .chunks = 1, .progress = {0.5, 1.0}},
    {.name = "SwapAndCompressedGrowByOneByteMore", .start = roomy,
        .during = memory(256 * MiB, 64 * MiB + 1, 192 * MiB, 1, 64 * MiB, 64 * MiB + 1),
        .chunks = 1, .progress = {0.5, 1.0}},
    {.name = "ElapsedExactlyTimeLimit", .start = roomy, .during = roomy,
        .clock = {1000.0, 1020.0}, .chunks = 2, .progress = {0.5, 1.0, 1.0}},
    {.name = "ElapsedPastTimeLimit", .start = roomy, .during = roomy,
        .clock = {1000.0, 1020.001}, .chunks = 1, .progress = {0.5, 1.0}},
    {.name = "FirstAllocationFails", .start = roomy, .during = roomy,
        .failingAllocation = 1, .chunks = 0, .progress = {1.0}},
    {.name = "SecondAllocationFails", .start = roomy, .during = roomy,
        .failingAllocation = 2, .chunks = 1, .progress = {0.5, 1.0}},
};

class MemoryCleanerStops : public testing::TestWithParam<StopCase> {};

TEST_P(MemoryCleanerStops, AllocatesReportsAndPausesAsTheRulesSay)
{
    const StopCase& c = GetParam();
    FakeSystem fake{.start = c.start, .during = c.during, .end = c.start, .failingAllocation = c.failingAllocation,
        .clock = c.clock};

    fake.run();

    EXPECT_EQ(fake.held, c.chunks);
    EXPECT_TRUE(fake.released);
    ASSERT_EQ(fake.progress.size(), c.progress.size());
    for (size_t i = 0; i < c.progress.size(); ++i)
        EXPECT_DOUBLE_EQ(fake.progress[i], c.progress[i]) << "report " << i;
    EXPECT_EQ(fake.sleeps, c.chunks > 0 ? std::vector<double>{0.8} : std::vector<double>{});
}

INSTANTIATE_TEST_SUITE_P(Table, MemoryCleanerStops, testing::ValuesIn(stopCases),
    [](const testing::TestParamInfo<StopCase>& info) { return info.param.name; });

TEST(MemoryCleaner, ReleasesAllAtOnceBeforeTheLastReportThenPausesAndMeasures)
{
    FakeSystem fake{.start = roomy, .during = roomy, .end = roomy, .failingAllocation = 2};
    fake.run();
    EXPECT_EQ(fake.log, (std::vector<std::string>{"read", "allocate", "progress", "read", "allocate fails",
                            "release 1", "progress", "sleep", "read"}));
}

TEST(MemoryCleaner, NothingAllocatedReturnsAtOnceWithoutFinalReading)
{
    FakeSystem fake{.start = memory(256 * MiB, 0, 256 * MiB, 2), .during = roomy, .end = memory(256 * MiB, 0, 0)};
    EXPECT_EQ(fake.run(), 0);
    EXPECT_EQ(fake.log, (std::vector<std::string>{"read", "release 0", "progress"}));
}

// A chunk that takes long to have (its helper may be stopped) must not carry the
// run past its time limit: every allocation is bounded by the run's deadline.
TEST(MemoryCleaner, EveryChunkMustBeHadByTheTimeLimitCountedFromTheStart)
{
    FakeSystem fake{.start = roomy, .during = roomy, .end = roomy, .clock = {1000.0, 1007.5}};
    fake.run();
    EXPECT_EQ(fake.deadlines, (std::vector<double>{1020.0, 1020.0}));
}

// 16 GiB total, 6 + 2 + 1 GiB used, 4 GiB cached: a target of 6,388,763,852 bytes.
TEST(MemoryCleaner, WorkedExampleHolds96ChunksAndNeverMoreThanTargetPlusOneChunk)
{
    MemorySnapshot start;
    start.total = 16 * GiB;
    start.app = 6 * GiB;
    start.wired = 2 * GiB;
    start.compressed = 1 * GiB;
    start.cached = 4 * GiB;
    FakeSystem fake{.start = start, .during = start, .end = start};

    fake.run();

    EXPECT_EQ(fake.held, 96);
    EXPECT_LT(fake.held * MemoryCleaner::chunkBytes, 6'388'763'852 + MemoryCleaner::chunkBytes);
    ASSERT_EQ(fake.progress.size(), 97u);
    EXPECT_NEAR(fake.progress[0], 0.0105, 0.0001);
    EXPECT_NEAR(fake.progress[94], 0.998, 0.001);
    EXPECT_LT(fake.progress[94], 1.0);
    EXPECT_EQ(fake.progress[95], 1.0);
    EXPECT_EQ(fake.progress[96], 1.0);
}

struct ResultCase {
    const char* name;
    MemorySnapshot end;
    int64_t freed;
    int chunks = 32;  // what the run held at its peak: 2 GiB unless said
};

// The run starts at 16 GiB total, 8 GiB used, 4 GiB cached: 4 GiB free.
const MemorySnapshot before = memory(16 * GiB, 8 * GiB, 4 * GiB);

const ResultCase resultCases[] = {
    {.name = "CacheThatBecameFree", .end = memory(16 * GiB, 8 * GiB, 3 * GiB), .freed = GiB},
    // Another user's 2 GiB program ended during the run: what it gave back is not the run's doing.
    {.name = "AProgramEndedDuringTheRun", .end = memory(16 * GiB, 6 * GiB, 4 * GiB), .freed = 0},
    {.name = "AProgramEndedAndCacheBecameFree", .end = memory(16 * GiB, 6 * GiB, 3 * GiB + 512 * MiB),
        .freed = 512 * MiB},
    // The cache fell by 1 GiB, but a program took 768 MiB of what it left.
    {.name = "AProgramGrewIntoTheFreedCache", .end = memory(16 * GiB, 8 * GiB + 768 * MiB, 3 * GiB),
        .freed = 256 * MiB},
    {.name = "NoMoreThanTheChunksHeld", .end = memory(16 * GiB, 8 * GiB, 2 * GiB), .freed = 512 * MiB, .chunks = 8},
    // Program memory pushed out to swap has moved, not been freed.
    {.name = "ProgramMemoryPushedToSwap", .end = memory(16 * GiB, 8 * GiB - 100 * MiB, 4 * GiB, 1, 100 * MiB),
        .freed = 0},
    {.name = "FreeRoseMoreThanUsedFell", .end = memory(16 * GiB, 8 * GiB - 500 * MiB, 3 * GiB + 500 * MiB),
        .freed = GiB - 500 * MiB},
    {.name = "UsedFellIntoCache", .end = memory(16 * GiB, 7 * GiB, 5 * GiB), .freed = 0},
    {.name = "UsedRoseFreeFell", .end = memory(16 * GiB, 9 * GiB, 4 * GiB), .freed = 0},
    {.name = "CacheGrew", .end = memory(16 * GiB, 8 * GiB - 256 * MiB, 4 * GiB + 256 * MiB), .freed = 0},
    {.name = "Unchanged", .end = before, .freed = 0},
};

class MemoryCleanerResult : public testing::TestWithParam<ResultCase> {};

TEST_P(MemoryCleanerResult, IsTheCacheThatBecameFreeAndNoMoreThanTheChunksHeld)
{
    const ResultCase& c = GetParam();
    FakeSystem fake{.start = before, .during = before, .end = c.end, .failingAllocation = c.chunks + 1};
    EXPECT_EQ(fake.run(), c.freed);
    EXPECT_EQ(fake.held, c.chunks);
}

INSTANTIATE_TEST_SUITE_P(Table, MemoryCleanerResult, testing::ValuesIn(resultCases),
    [](const testing::TestParamInfo<ResultCase>& info) { return info.param.name; });

}  // namespace
