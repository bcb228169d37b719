// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Free Up Memory: how fast one chunk is filled, against memset over the same
// kind of fresh memory (the physical limit), and one whole clean-up with a
// 2 GiB demand on the live system.
#include <benchmark/benchmark.h>

#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/linux/cleanup/CgroupMemory.h"
#include "platform/linux/cleanup/ChunkWorker.h"
#include "platform/linux/cleanup/RandomFill.h"
#include "core/MemoryCleaner.h"
#include "core/MemoryReader.h"

namespace {

constexpr size_t chunkBytes = MemoryCleaner::chunkBytes;
constexpr int64_t demandChunks = 32;  // 2 GiB

double secondsOf(void (*write)(void*), void* chunk)
{
    const auto start = std::chrono::steady_clock::now();
    write(chunk);
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Maps a fresh chunk as the worker does, times one write over it, unmaps it.
double timeFresh(void (*write)(void*))
{
    void* chunk = mmap(nullptr, chunkBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    madvise(chunk, chunkBytes, MADV_HUGEPAGE);
    const double seconds = secondsOf(write, chunk);
    munmap(chunk, chunkBytes);
    return seconds;
}

void fill(void* chunk)
{
    fillRandom(static_cast<uint64_t*>(chunk), chunkBytes / sizeof(uint64_t), 42);
}

void zero(void* chunk)
{
    std::memset(chunk, 0x5a, chunkBytes);
}

// The counters take each side's fastest chunk: on a shared machine the slower
// ones measure the neighbours.
void BM_FillFreshChunk(benchmark::State& state)
{
    double fastestFill = 1e9;
    double fastestMemset = 1e9;
    for (auto _ : state) {
        const double seconds = timeFresh(fill);
        state.SetIterationTime(seconds);
        fastestFill = std::min(fastestFill, seconds);
        fastestMemset = std::min(fastestMemset, timeFresh(zero));
    }
    state.SetBytesProcessed(static_cast<int64_t>(chunkBytes) * state.iterations());
    state.counters["fill_GBps"] = chunkBytes / fastestFill / 1e9;
    state.counters["memset_GBps"] = chunkBytes / fastestMemset / 1e9;
    state.counters["ratio_to_memset"] = fastestMemset / fastestFill;
}
BENCHMARK(BM_FillFreshChunk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

int64_t swappedOut(const MemorySnapshot& snapshot)
{
    return snapshot.swapUsed + snapshot.compressed;
}

// The live run, with the worker refusing beyond 2 GiB. "pushed_out_MiB" is the
// largest rise in swap plus compressed memory seen during the run: what other
// processes lost to make room.
void BM_CleanUp2GiB(benchmark::State& state)
{
    for (auto _ : state) {
        ChunkWorker worker([cgroups = memoryCgroups("/proc/self")] { return cgroupHeadroom(cgroups); });
        const MemorySnapshot start = MemoryReader::read();
        int64_t chunks = 0;
        int64_t pushedOut = 0;
        const MemoryCleaner::System system{
            .read = [&] {
                const MemorySnapshot now = MemoryReader::read();
                pushedOut = std::max(pushedOut, swappedOut(now) - swappedOut(start));
                return now;
            },
            .allocateChunk = [&](double deadline) {
                if (chunks == demandChunks || !worker.allocate(deadline))
                    return false;
                ++chunks;
                return true;
            },
            .releaseAll = [&] { worker.release(); },
            .seconds = steadySeconds,
            .sleep = [](double seconds) {
                std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            },
        };
        const auto began = std::chrono::steady_clock::now();
        const int64_t freed = MemoryCleaner::run(system, [](double) {});
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        state.counters["chunks"] = static_cast<double>(chunks);
        state.counters["freed_MiB"] = static_cast<double>(freed) / (1 << 20);
        state.counters["pushed_out_MiB"] = static_cast<double>(pushedOut) / (1 << 20);
    }
}
BENCHMARK(BM_CleanUp2GiB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
