// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <zlib.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include "platform/linux/cleanup/CgroupMemory.h"
#include "platform/linux/cleanup/ChunkWorker.h"
#include "platform/linux/cleanup/RandomFill.h"
#include "support/HelperProcess.h"
#include "core/MemoryCleaner.h"

namespace {

constexpr int64_t MiB = int64_t{1} << 20;
constexpr int64_t chunk = MemoryCleaner::chunkBytes;

// A headroom source for ChunkWorker that reports no limit, so that a cgroup limit on the test
// machine cannot make allocate() refuse a chunk.
std::optional<int64_t> unlimited()
{
    return std::nullopt;
}

// A "kB" line of /proc/<pid>/status, in bytes; -1 when absent.
int64_t statusBytes(pid_t pid, const std::string& key)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        // The key has to start the line and be followed by its colon, so a longer key cannot
        // match. stoll skips the padding and stops at the unit: "VmRSS:   2048 kB" gives 2048 *
        // 1024 = 2097152.
        if (line.rfind(key + ":", 0) == 0)
            return std::stoll(line.substr(key.size() + 1)) * 1024;
    }
    // This is also the answer for a process that is gone, as its file does not open, and for one
    // that has exited but not been waited for, as its status has no Vm lines.
    return -1;
}

std::string oomScoreAdj(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/oom_score_adj");
    std::string value;
    in >> value;
    return value;
}

// True once the child has been waited for by someone else: waitpid then fails with ECHILD. For a
// running child it returns 0, and for an exited one still waiting its pid, so both give false.
bool reaped(pid_t pid)
{
    return waitpid(pid, nullptr, WNOHANG) < 0 && errno == ECHILD;
}

// A run whose readings make the target three chunks, against the real worker.
struct ThreeChunkRun {
    ChunkWorker worker{unlimited};
    MemorySnapshot start = [] {
        MemorySnapshot s;
        s.total = 6 * chunk;
        s.cached = 6 * chunk;
        return s;
    }();
    // Called after each allocation, failed ones included, with a count from 1. The worker still
    // holds its chunks then, so this is the place to inspect or kill it.
    std::function<void(int allocation)> afterAllocation = [](int) {};
    int allocations = 0;
    // Kept here because worker.pid() is 0 after the release, when the tests still need the pid to
    // check that the child was reaped.
    pid_t workerPid = 0;
    std::vector<double> progress;
    int sleeps = 0;

    int64_t run()
    {
        // The callbacks capture this, so the object must stay in place during the run. The clock
        // stands still and sleeps are only counted, so the run itself takes no real waiting; only
        // the worker gets a real deadline, 20 seconds for each chunk.
        MemoryCleaner::System system{
            .read = [this] { return start; },
            .allocateChunk = [this](double) {
                const bool ok = worker.allocate(steadySeconds() + 20);
                workerPid = worker.pid();
                afterAllocation(++allocations);
                return ok;
            },
            .releaseAll = [this] { worker.release(); },
            .seconds = [] { return 0.0; },
            .sleep = [this](double) { ++sleeps; },
        };
        return MemoryCleaner::run(system, [this](double fraction) { progress.push_back(fraction); });
    }
};

TEST(ChunkWorker, HoldsTheChunksResidentInAnExpendableChildUntilReleased)
{
    ThreeChunkRun run;
    int64_t residentAtThree = 0;
    std::string oomAdj;
    run.afterAllocation = [&](int allocation) {
        if (allocation == 3) {
            residentAtThree = statusBytes(run.worker.pid(), "VmRSS");
            oomAdj = oomScoreAdj(run.worker.pid());
        }
    };

    run.run();

    EXPECT_EQ(run.allocations, 3);
    EXPECT_GE(residentAtThree, 3 * chunk);
    EXPECT_EQ(oomAdj, "1000");
    // One step for each of the three chunks, then a closing 1.0 when the run ends.
    EXPECT_EQ(run.progress, (std::vector<double>{1.0 / 3, 2.0 / 3, 1.0, 1.0}));
    EXPECT_EQ(run.worker.pid(), 0);
    EXPECT_TRUE(reaped(run.workerPid));
}

TEST(ChunkWorker, AWorkerKilledMidRunIsAFailedAllocationAndTheRunStillMeasures)
{
    ThreeChunkRun run;
    run.afterAllocation = [&](int allocation) {
        if (allocation == 1)
            kill(run.worker.pid(), SIGKILL);
    };

    run.run();

    // The second call is the one that finds the worker dead. It counts as an allocation but adds
    // no step of progress, so 1/3 is followed directly by the closing 1.0.
    EXPECT_EQ(run.allocations, 2);
    EXPECT_EQ(run.progress, (std::vector<double>{1.0 / 3, 1.0}));
    EXPECT_EQ(run.sleeps, 1);
    EXPECT_TRUE(reaped(run.workerPid));
}

TEST(ChunkWorker, RefusesAChunkThatWouldComeWithinTheReserveOfACgroupLimit)
{
    const std::string root = LUMORA_PLATFORM_TESTS "/cleanup/fixtures/cgroup-v2";
    // The list of groups is found once and kept in the callback, while the headroom is computed
    // anew at each call. The fixture leaves 4096 bytes less than the 320 MiB a chunk needs.
    ChunkWorker worker([cgroups = memoryCgroups(root + "/proc/self", root)] { return cgroupHeadroom(cgroups); });
    EXPECT_FALSE(worker.allocate(steadySeconds() + 20));
    EXPECT_EQ(worker.pid(), 0);  // refused before any child was started
}

TEST(ChunkWorker, AStoppedWorkerIsCutOffAtTheDeadlineAndReapedOnRelease)
{
    ChunkWorker worker{unlimited};
    ASSERT_TRUE(worker.allocate(steadySeconds() + 20));
    const pid_t stopped = worker.pid();
    // A stopped process stays alive and keeps its end of the connection open, so nothing but the
    // deadline can end the wait for its answer.
    ASSERT_EQ(kill(stopped, SIGSTOP), 0);

    EXPECT_FALSE(worker.allocate(steadySeconds() + 0.2));
    // Cut off: its late reply can never answer another request.
    EXPECT_FALSE(worker.allocate(steadySeconds() + 20));
    worker.release();

    EXPECT_EQ(worker.pid(), 0);
    EXPECT_TRUE(reaped(stopped));
}

// A stopped (or stuck) Lumora must not keep the chunks: the worker notices the
// silence and gives its memory back on its own.
TEST(ChunkWorker, GivesItsMemoryBackWithinTwoSecondsOfItsParentBeingStopped)
{
    const char* argv[] = {LUMORA_CHUNK_HOLDER, nullptr};
    // The parent has to be a separate process, since stopping the worker's real parent would
    // otherwise stop this test.
    HelperProcess holder(argv);
    pid_t worker = 0;
    ASSERT_TRUE(holder.read(&worker, sizeof worker));
    const int64_t heldBefore = statusBytes(worker, "VmRSS");

    kill(holder.pid(), SIGSTOP);
    const double stoppedAt = steadySeconds();
    int64_t held = heldBefore;
    while (held > 0 && steadySeconds() - stoppedAt < 2.0) {
        usleep(20'000);
        held = statusBytes(worker, "VmRSS");  // -1 once it has exited
    }
    holder.end();  // the worker, if still there, dies with it

    // Shows that the worker did hold a chunk at the start; without this, a failed reading of -1
    // would pass the check below.
    EXPECT_GE(heldBefore, chunk);
    EXPECT_LT(held, chunk / 4) << "still held two seconds after its parent stopped";
}

struct FitCase {
    std::optional<int64_t> headroom;
    bool fits;
};

class ChunkFits : public testing::TestWithParam<FitCase> {};

TEST_P(ChunkFits, KeepsTheReserveBelowTheLimit)
{
    EXPECT_EQ(chunkFits(GetParam().headroom), GetParam().fits);
}

// The limit itself still fits and one byte less does not. A negative headroom means that usage is
// already above the limit.
INSTANTIATE_TEST_SUITE_P(Table, ChunkFits,
    testing::Values(FitCase{std::nullopt, true}, FitCase{320 * MiB, true}, FitCase{320 * MiB - 1, false},
        FitCase{0, false}, FitCase{-MiB, false}));

TEST(RandomFill, WritesEveryWordWithDataThatDoesNotCompress)
{
    std::vector<uint64_t> words(chunk / sizeof(uint64_t) + 3, 0);  // a ragged end as well
    fillRandom(words.data(), words.size(), 12345);

    // A word left at 0 was not written. The seed is fixed, so the result is the same at every run.
    EXPECT_EQ(std::count(words.begin(), words.end(), 0), 0);
    const uint8_t* sample = reinterpret_cast<const uint8_t*>(words.data()) + chunk / 2;
    constexpr uLong sampleBytes = 4 * MiB;
    // compressBound gives the largest size the packed data can have, so the buffer cannot be too
    // small even for data that does not shrink. packedBytes goes in as the room available and
    // comes out as the size used.
    std::vector<Bytef> packed(compressBound(sampleBytes));
    uLongf packedBytes = packed.size();
    ASSERT_EQ(compress2(packed.data(), &packedBytes, sample, sampleBytes, Z_BEST_COMPRESSION), Z_OK);
    EXPECT_GE(static_cast<double>(packedBytes) / sampleBytes, 0.99);
}

TEST(RandomFill, DiffersWithTheSeed)
{
    std::vector<uint64_t> a(1024), b(1024);
    fillRandom(a.data(), a.size(), 1);
    fillRandom(b.data(), b.size(), 2);
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_NE(a[i], b[i]) << "word " << i;
}

}  // namespace
