// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The process walk and the mapping to applications, on the live system and on a
// generated desktop of 2,000 processes. Each walk, as it runs every few seconds
// (what it learnt of each process kept from the walk before) and cold (nothing
// known), is set against bare reads of every process's status file, and the
// ratios are printed at the end. Then, with a 2 GiB application forked into 8
// processes that share it running, the walk with shares against the walk with
// status footprints alone: mean and worst time per walk.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>

#include "platform/linux/desktop-entries/DesktopIndex.h"
#include "platform/linux/processes/ProcAppDirectory.h"
#include "platform/linux/processes/ProcWalk.h"
#include "platform/linux/processes/ProcessCache.h"
#include "platform/linux/processes/ShareReader.h"
#include "core/ProcessScanner.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Opens and reads /proc/<pid>/status of every pid: the least any walk must do.
void readStatusFiles(const std::string& root, const std::vector<int32_t>& pids)
{
    char buffer[4096];
    // Declared outside the loop so that its storage is reused from one pid to the next.
    std::string path;
    for (int32_t pid : pids) {
        path.assign(root).append("/").append(std::to_string(pid)).append("/status");
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        // On the live system a process may have ended since its pid was listed; it is skipped.
        if (fd < 0)
            continue;
        while (::read(fd, buffer, sizeof buffer) > 0) {
        }
        ::close(fd);
    }
}

// A desktop of 2,000 processes: 50 applications in units with 19 helpers each,
// 40 launched applications with 9 children each, 550 services and strays; and
// the 100 desktop entries they match.
struct GeneratedDesktop {
    fs::path dir;
    std::string proc;
    // A pointer, because the index can only be built once the constructor has written the entries.
    std::unique_ptr<DesktopIndex> index;

    GeneratedDesktop()
    {
        dir = fs::temp_directory_path() / ("lumora-bench-" + std::to_string(::getpid()));
        proc = (dir / "proc").string();
        const fs::path apps = dir / "applications";
        fs::create_directories(apps);
        // Applications 0 to 89 get processes below; entries 90 to 99 are in the index without one.
        for (int i = 0; i < 100; ++i) {
            std::ofstream(apps / ("app" + std::to_string(i) + ".desktop"))
                << "[Desktop Entry]\nType=Application\nName=App " << i << "\nName[de]=Anwendung " << i
                << "\nIcon=app" << i << "\nExec=/opt/app" << i << "/app" << i << " %U\n";
        }
        // Pids 1 and 400 are taken by the two systemd processes; all others count up from here
        // without gaps, ending at 2997.
        int pid = 1000;
        // The running user's, so that the walk reads them as it reads the live ones.
        const std::string uid = std::to_string(getuid());
        const std::string user = "/user.slice/user-" + uid + ".slice/user@" + uid + ".service";
        write(1, 0, 1, "/init.scope", "/usr/lib/systemd/systemd", "");
        write(400, 1, getuid(), user + "/init.scope", "/usr/lib/systemd/systemd", "");
        for (int a = 0; a < 50; ++a) {
            // The unit's name holds the pid of the main process, so it is put together before the
            // inner loop moves pid on: app-gnome-app0-1000.scope, then app-gnome-app1-1020.scope.
            const std::string unit = user + "/app.slice/app-gnome-app" + std::to_string(a) + "-" + std::to_string(pid) + ".scope";
            const int main = pid;
            for (int i = 0; i < 20; ++i, ++pid)
                write(pid, i == 0 ? 400 : main, getuid(), unit, "/opt/app" + std::to_string(a) + "/app" + std::to_string(a), "");
        }
        for (int a = 50; a < 90; ++a) {
            // The s suffix keeps the NUL bytes that separate the variables; a plain literal would
            // end at the first one. Neither the unit nor the executable of these processes names
            // the entry, only this variable does. Children carry the pid of their main process:
            // for application 50 that is 2000, also in 2001 to 2009.
            const std::string env = "HOME=/home/u\0GIO_LAUNCHED_DESKTOP_FILE="s
                + (apps / ("app" + std::to_string(a) + ".desktop")).string() + "\0GIO_LAUNCHED_DESKTOP_FILE_PID="s
                + std::to_string(pid) + '\0';
            const int main = pid;
            for (int i = 0; i < 10; ++i, ++pid)
                write(pid, i == 0 ? 400 : main, getuid(), user + "/app.slice/launched" + std::to_string(a) + ".service",
                      "/usr/bin/launched" + std::to_string(a), env);
        }
        // 2 systemd, 1,000 unit and 400 launched processes leave 598 to reach 2,000. Odd ones are
        // children of 400, even ones of the process just before them: 2401 has parent 400, 2402
        // has parent 2401. They share 60 units.
        for (int i = 0; i < 2000 - 2 - 1400; ++i, ++pid)
            write(pid, i % 2 ? 400 : pid - 1, getuid(), user + "/session.slice/service" + std::to_string(i % 60) + ".service",
                  "/usr/bin/service" + std::to_string(i), "PATH=/usr/bin\0LANG=C\0"s);
        // Has to come after the entries are written, since the index is built from that folder.
        index = std::make_unique<DesktopIndex>(DesktopSearch{{apps.string()}, "de_DE.UTF-8", ""});
    }
    ~GeneratedDesktop() { fs::remove_all(dir); }

    // Writes the files of one process in the layout of /proc. Needs proc to be set, and a new pid
    // on each call: create_symlink() throws if the exe link is already there.
    void write(int pid, int parent, uid_t uid, const std::string& cgroup, const std::string& exe, const std::string& environ)
    {
        const fs::path p = fs::path(proc) / std::to_string(pid);
        fs::create_directories(p);
        // The name contains a space, as real ones may. Field 22, the start time, depends on the
        // pid alone, so a process looks like the same one on every walk.
        std::ofstream(p / "stat") << pid << " (proc " << pid << ") S " << parent << ' ' << pid << ' ' << pid
                                  << " 0 -1 4194560 100 0 0 0 10 5 0 0 20 0 1 0 " << 1000 + pid
                                  << " 123456 789 18446744073709551615 1 1 0 0 0 0 0 4096 17663 0 0 0 17 1 0 0 0 0 0\n";
        std::ofstream status(p / "status");
        // Anonymous memory and swap vary with the pid, so footprints differ: pid 1000 gets 2,000
        // kB of RssAnon and 12 kB of VmSwap.
        status << "Name:\tproc " << pid << "\nUmask:\t0022\nState:\tS (sleeping)\nTgid:\t" << pid << "\nNgid:\t0\nPid:\t"
               << pid << "\nPPid:\t" << parent << "\nTracerPid:\t0\nUid:\t" << uid << '\t' << uid << '\t' << uid << '\t'
               << uid << "\nGid:\t" << uid << '\t' << uid << '\t' << uid << '\t' << uid
               << "\nFDSize:\t64\nGroups:\t27 100\nVmPeak:\t  100000 kB\nVmSize:\t  100000 kB\nVmLck:\t0 kB\n"
                  "VmPin:\t0 kB\nVmHWM:\t 50000 kB\nVmRSS:\t 50000 kB\nRssAnon:\t "
               << 1000 + pid % 7000 << " kB\nRssFile:\t 20000 kB\nRssShmem:\t0 kB\nVmData:\t 60000 kB\nVmStk:\t132 kB\n"
               << "VmExe:\t20 kB\nVmLib:\t1528 kB\nVmPTE:\t44 kB\nVmSwap:\t" << pid % 13 << " kB\nThreads:\t4\n"
               << "SigQ:\t0/96352\nSigPnd:\t0000000000000000\nCapInh:\t0000000000000000\n"
                  "voluntary_ctxt_switches:\t100\nnonvoluntary_ctxt_switches:\t5\n";
        std::ofstream(p / "cgroup") << "0::" << cgroup << '\n';
        std::ofstream(p / "environ") << environ;
        // The target need not exist; a dangling link can still be read for its path.
        fs::create_symlink(exe, p / "exe");
    }
};

GeneratedDesktop& generated()
{
    // Built on the first call and shared by the benchmarks after it; the folder is removed when
    // the program exits normally.
    static GeneratedDesktop desktop;
    return desktop;
}

void perProcess(benchmark::State& state, size_t processes)
{
    // The two flags turn the count into time per process: 2,000 processes in a 10 ms iteration are
    // 200,000 per second, inverted 5 µs.
    state.counters["per_process"] =
        benchmark::Counter(static_cast<double>(processes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One whole walk: read the processes, then charge each one's footprint to its owner. The caller
// must first have given the cache the same index through useIndex(). How warm the walk is depends
// on how long the caller keeps the cache.
FootprintsByOwner walk(const std::string& proc, const DesktopIndex& index, ProcessCache& cache)
{
    const std::vector<ProcessRecord> processes = readProcesses(proc, getuid(), &cache);
    return ProcessScanner::chargeToOwners(processes, ProcAppDirectory(proc, getuid(), index, &processes, &cache));
}

void BM_WalkLive(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ProcessScanner::footprintsByOwner());
    perProcess(state, listPids("/proc").size());
}

void BM_WalkLiveCold(benchmark::State& state)
{
    // Fetched before the loop, so that building the index is not part of the cold walk's time.
    const std::shared_ptr<const DesktopIndex> index = DesktopIndexCache::session().current();
    for (auto _ : state) {
        // A new cache in each iteration is what makes the walk cold.
        ProcessCache cache;
        cache.useIndex(index);
        benchmark::DoNotOptimize(walk("/proc", *index, cache));
    }
    perProcess(state, listPids("/proc").size());
}

void BM_StatusReadLive(benchmark::State& state)
{
    // Listed once, outside the timing: the bare figure covers the status files and not the listing
    // of /proc.
    const std::vector<int32_t> pids = listPids("/proc");
    for (auto _ : state)
        readStatusFiles("/proc", pids);
    perProcess(state, pids.size());
}

// The generated index, shared without being owned.
std::shared_ptr<const DesktopIndex> generatedIndex()
{
    // The empty deleter leaves ownership with GeneratedDesktop's unique_ptr; the default one would
    // delete the index a second time at exit.
    static const std::shared_ptr<const DesktopIndex> index(generated().index.get(), [](const DesktopIndex*) {});
    return index;
}

void BM_WalkGenerated(benchmark::State& state)
{
    // Kept across iterations: the first walk fills it and the later ones reuse what it holds.
    ProcessCache cache;
    cache.useIndex(generatedIndex());
    for (auto _ : state)
        benchmark::DoNotOptimize(walk(generated().proc, *generatedIndex(), cache));
    perProcess(state, listPids(generated().proc).size());
}

void BM_WalkGeneratedCold(benchmark::State& state)
{
    for (auto _ : state) {
        ProcessCache cache;
        cache.useIndex(generatedIndex());
        benchmark::DoNotOptimize(walk(generated().proc, *generatedIndex(), cache));
    }
    perProcess(state, listPids(generated().proc).size());
}

void BM_StatusReadGenerated(benchmark::State& state)
{
    const std::vector<int32_t> pids = listPids(generated().proc);
    for (auto _ : state)
        readStatusFiles(generated().proc, pids);
    perProcess(state, pids.size());
}

// Times the ranking of applications alone, including the making of its ProcAppDirectory. The
// processes are read and charged once, before the loop.
void appsFrom(benchmark::State& state, const std::string& proc, const DesktopIndex& index)
{
    const std::vector<ProcessRecord> processes = readProcesses(proc, getuid());
    const FootprintsByOwner footprints =
        ProcessScanner::chargeToOwners(processes, ProcAppDirectory(proc, getuid(), index, &processes));
    size_t listed = 0;
    for (auto _ : state)
        listed = ProcessScanner::rankApps(footprints, ProcAppDirectory(proc, getuid(), index)).size();
    state.counters["listed"] = static_cast<double>(listed);
    // Time per listed application. At least 1, because the inverted rate would divide by zero if
    // nothing were listed.
    state.counters["per_app"] = benchmark::Counter(static_cast<double>(std::max<size_t>(listed, 1)),
                                                   benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_AppsFromLive(benchmark::State& state)
{
    // The temporary shared_ptr lives until appsFrom() returns, so the reference stays valid
    // throughout.
    appsFrom(state, "/proc", *DesktopIndexCache::session().current());
}

void BM_AppsFromGenerated(benchmark::State& state)
{
    appsFrom(state, generated().proc, *generated().index);
}

// A 2 GiB application forked into 8 processes that share its pages, as a
// browser's zygote and its children do; ended with the benchmark.
class SharingApplication {
public:
    SharingApplication()
    {
        // Each of the 8 processes writes one byte here when it is ready, so the constructor
        // returns only once the application is fully set up.
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // Shifted as size_t: 2 << 30 does not fit in a 32-bit int.
            constexpr size_t size = size_t{2} << 30;
            void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            // _exit() and not exit(): the child has a copy of the parent's static objects, and
            // running their destructors could delete the generated desktop the parent still uses.
            if (memory == MAP_FAILED)
                ::_exit(1);
            // Every page is written before the forks, so the children share them copy-on-write.
            // Writing afterwards would give each process its own copy, 16 GiB in all.
            std::memset(memory, 0x5a, size);
            for (int i = 0; i < 7; ++i) {
                // A forked child does not inherit the parent-death signal, so each sets its own.
                // Killing the first process then ends the other seven.
                if (::fork() == 0) {
                    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
                    // Leaves the loop so that only the first process forks: 1 + 7 = 8. Without it
                    // each child would go on forking, up to 128 processes.
                    break;
                }
            }
            if (::write(ready[1], "r", 1) != 1)
                ::_exit(1);
            // Stays here until killed; returning would run the benchmarks a second time in the
            // child.
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char byte;
        // If the child exits because its mapping failed, no write end is left open, and read()
        // returns 0 and ends the wait.
        for (int got = 0; got < 8 && ::read(ready[0], &byte, 1) == 1;)
            ++got;
        ::close(ready[0]);
    }
    ~SharingApplication()
    {
        // The check matters: kill() with -1, the value left when the pipe or the fork failed,
        // would signal every process the user may signal.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

private:
    pid_t pid_ = -1;
};

// Times each walk after the first, with the sharing application running: the
// mean and the worst, in milliseconds.
void timeWalks(benchmark::State& state, const std::function<FootprintsByOwner()>& walk)
{
    static SharingApplication application;  // one, for every walk timed
    // The first walk learns what later ones reuse: each process's cgroup,
    // entry and share. Timed apart: it reads the share of every process.
    const double firstStart = steadySeconds();
    walk();
    state.counters["first_walk_ms"] = (steadySeconds() - firstStart) * 1000;
    double worst = 0, total = 0;
    for (auto _ : state) {
        // The span includes destroying the returned footprints, which are a temporary of the next
        // statement.
        const double start = steadySeconds();
        benchmark::DoNotOptimize(walk());
        const double took = steadySeconds() - start;
        worst = std::max(worst, took);
        total += took;
    }
    state.counters["mean_ms"] = total * 1000 / double(state.iterations());
    state.counters["worst_ms"] = worst * 1000;
}

void BM_WalkSharingStatusOnly(benchmark::State& state)
{
    // Held for the whole benchmark, since each walk dereferences it.
    const std::shared_ptr<const DesktopIndex> index = DesktopIndexCache::session().current();
    ProcessCache cache;
    cache.useIndex(index);
    timeWalks(state, [&] { return walk("/proc", *index, cache); });
}

void BM_WalkSharingWithShares(benchmark::State& state)
{
    const std::shared_ptr<const DesktopIndex> index = DesktopIndexCache::session().current();
    ProcessCache cache;
    cache.useIndex(index);
    // Lives as long as the cache, across all walks, so that later ones can build on the shares
    // read by the first.
    ProcessShares shares(steadySeconds);
    timeWalks(state, [&] {
        // The same steps as walk(), with only the reading swapped, so the difference between the
        // two benchmarks is the cost of the shares.
        const std::vector<ProcessRecord> processes = readProcessesWithShares("/proc", getuid(), shares, &cache);
        return ProcessScanner::chargeToOwners(processes, ProcAppDirectory("/proc", getuid(), *index, &processes, &cache));
    });
}

BENCHMARK(BM_WalkLive)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkLiveCold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatusReadLive)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkGenerated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkGeneratedCold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatusReadGenerated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AppsFromLive)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AppsFromGenerated)->Unit(benchmark::kMicrosecond);
// Registered last, so in the default order the benchmarks above run before the 2 GiB application
// exists. The fixed count makes both take their mean and worst over 40 walks.
BENCHMARK(BM_WalkSharingStatusOnly)->Unit(benchmark::kMillisecond)->Iterations(40)->UseRealTime();
BENCHMARK(BM_WalkSharingWithShares)->Unit(benchmark::kMillisecond)->Iterations(40)->UseRealTime();

// Prints each walk's processor time as a multiple of the bare status reads
// (processor time: wall time on a shared machine mostly measures the others).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            // Keyed by the full name, which equals the function name only while a benchmark has no
            // Iterations() or UseRealTime() suffix. The times are in each benchmark's own unit, so
            // both sides of a ratio need the same one.
            times_[run.benchmark_name()] = run.GetAdjustedCPUTime();
            for (const char* counter : {"mean_ms", "worst_ms", "first_walk_ms"}) {
                // Keyed by function name, because the sharing benchmarks' full names carry such
                // suffixes. Runs without these counters add nothing.
                if (const auto it = run.counters.find(counter); it != run.counters.end())
                    counters_[run.run_name.function_name + "/" + counter] = it->second.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatio(const char* what, const std::string& walk, const std::string& bare) const
    {
        // If a filter left out either benchmark, no line is printed. 3,000 µs against 1,500 µs
        // prints 2.00.
        const auto w = times_.find(walk), b = times_.find(bare);
        if (w != times_.end() && b != times_.end() && b->second > 0)
            std::printf("%s / bare read of every status file: %.2f\n", what, w->second / b->second);
    }

    // The walk with shares beside the walk without, with the sharing application running.
    void printSharing() const
    {
        // A counter that was not recorded reads as 0, so the summary is still printed when the
        // sharing benchmarks did not run.
        const auto value = [&](const std::string& name) {
            const auto it = counters_.find(name);
            return it == counters_.end() ? 0.0 : it->second;
        };
        const double beforeMean = value("BM_WalkSharingStatusOnly/mean_ms");
        const double afterMean = value("BM_WalkSharingWithShares/mean_ms");
        std::printf("with 2 GiB in 8 sharing processes, per walk: before %.1f ms mean, %.1f ms worst; "
                    "with shares %.1f ms mean (%.2fx), %.1f ms worst\n",
                    beforeMean, value("BM_WalkSharingStatusOnly/worst_ms"), afterMean,
                    beforeMean > 0 ? afterMean / beforeMean : 0.0,
                    value("BM_WalkSharingWithShares/worst_ms"));
        std::printf("the first walk, which reads every share: %.1f ms (before: %.1f ms)\n",
                    value("BM_WalkSharingWithShares/first_walk_ms"), value("BM_WalkSharingStatusOnly/first_walk_ms"));
        // Printed for the reader to compare; the exit status does not depend on it.
        std::printf("Goal: mean with shares <= 2x before, no walk over 100 ms\n");
    }

private:
    std::map<std::string, double> times_;
    std::map<std::string, double> counters_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The ratios need the times gathered during the run, so they come after it. The names must
    // match the registered functions exactly, or the line is left out.
    reporter.printRatio("live walk", "BM_WalkLive", "BM_StatusReadLive");
    reporter.printRatio("live walk, cold", "BM_WalkLiveCold", "BM_StatusReadLive");
    reporter.printRatio("generated 2,000 processes, walk", "BM_WalkGenerated", "BM_StatusReadGenerated");
    reporter.printRatio("generated 2,000 processes, walk, cold", "BM_WalkGeneratedCold", "BM_StatusReadGenerated");
    std::printf("Goal: walk <= 2x the bare status reads\n");
    reporter.printSharing();
    benchmark::Shutdown();
}
