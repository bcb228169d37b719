// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// MemoryReader::read(): time per read, its ratio to opening and reading the
// same files into a stack buffer, and heap allocations per read.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/MemoryReader.h"

// Every heap allocation in this program is counted here: glibc lets a program
// replace the malloc family, and operator new allocates through malloc.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {
std::atomic<long> allocations{0};
void countAllocation() { allocations.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

extern "C" {
void* malloc(size_t size) noexcept
{
    countAllocation();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) noexcept
{
    countAllocation();
    return __libc_calloc(count, size);
}
void* realloc(void* pointer, size_t size) noexcept
{
    countAllocation();
    return __libc_realloc(pointer, size);
}
void* aligned_alloc(size_t alignment, size_t size) noexcept
{
    countAllocation();
    return __libc_memalign(alignment, size);
}
}

namespace {

constexpr const char* kReadName = "BM_MemoryReaderRead";
constexpr const char* kBareName = "BM_BareFileReads";

void BM_MemoryReaderRead(benchmark::State& state)
{
    const long before = allocations.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(MemoryReader::read());
    const double perRead = static_cast<double>(allocations.load() - before) / state.iterations();
    state.counters["allocs/read"] = perRead;
}

// The files read() reads: those under /proc, and the mm_stat of every zram device.
std::vector<std::string> memoryFiles()
{
    std::vector<std::string> files = {"/proc/meminfo", "/proc/pressure/memory", "/proc/swaps"};
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/block", error))
        if (entry.path().filename().string().starts_with("zram"))
            files.push_back(entry.path().string() + "/mm_stat");
    return files;
}

// The floor under read(): the same files, opened, read to the end into a stack buffer, closed.
void BM_BareFileReads(benchmark::State& state)
{
    const std::vector<std::string> files = memoryFiles();
    for (auto _ : state) {
        for (const std::string& file : files) {
            const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                continue;
            char buffer[4096];
            while (::read(fd, buffer, sizeof buffer) > 0)
                benchmark::DoNotOptimize(buffer);
            ::close(fd);
        }
    }
}

BENCHMARK(BM_MemoryReaderRead)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_BareFileReads)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The console report, then the figures side by side (medians of the repetitions).
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    SummaryReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[run.run_name.function_name] = run;
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto read = medians_.find(kReadName);
        const auto bare = medians_.find(kBareName);
        if (read == medians_.end() || bare == medians_.end())
            return;
        const Run& r = read->second;
        const Run& b = bare->second;
        std::printf("\nMemoryReader::read(), medians                wall       CPU\n");
        std::printf("  time per read                        %8.2f  %8.2f us\n",
                    r.GetAdjustedRealTime(), r.GetAdjustedCPUTime());
        std::printf("  open+read of the same files          %8.2f  %8.2f us\n",
                    b.GetAdjustedRealTime(), b.GetAdjustedCPUTime());
        std::printf("  ratio (goal <= 1.5)                  %8.2f  %8.2f\n",
                    r.GetAdjustedRealTime() / b.GetAdjustedRealTime(),
                    r.GetAdjustedCPUTime() / b.GetAdjustedCPUTime());
        std::printf("  heap allocations per read (goal 0)   %8.2f\n", r.counters.at("allocs/read").value);
    }

private:
    std::map<std::string, Run> medians_;
};

}  // namespace

int main(int argc, char** argv)
{
    // The counter must see allocations, or a zero proves nothing.
    const long before = allocations.load();
    delete new std::string(64, 'x');
    if (allocations.load() == before) {
        std::fprintf(stderr, "allocation counter is not hooked in\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
