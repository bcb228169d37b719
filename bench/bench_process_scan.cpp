// The process walk and the mapping to applications, on the live system and on a
// generated desktop of 2,000 processes. Each walk is set against the bare cost of
// opening and reading the files it reads, and the ratio is printed at the end.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <unordered_set>

#include "platform/linux/desktop-entries/DesktopIndex.h"
#include "platform/linux/processes/ProcAppDirectory.h"
#include "platform/linux/processes/ProcWalk.h"
#include "core/ProcessScanner.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Remembers which processes the walk looked up, so the bare read covers them too.
class RecordingDirectory : public AppDirectory {
public:
    explicit RecordingDirectory(const AppDirectory& inner) : inner_(inner) {}
    std::optional<AppIdentity> find(int32_t pid) const override
    {
        asked.insert(pid);
        return inner_.find(pid);
    }
    mutable std::unordered_set<int32_t> asked;

private:
    const AppDirectory& inner_;
};

// The files one walk opens: stat, status and cgroup of every process; the
// flatpak info, environment and executable link of those it looked up.
struct WalkFiles {
    std::vector<std::string> read;
    std::vector<std::string> links;
};

WalkFiles filesOfWalk(const std::string& root, const DesktopIndex& index)
{
    const std::vector<ProcessRecord> processes = readProcesses(root, getuid());
    const ProcAppDirectory directory(root, getuid(), index, &processes);
    const RecordingDirectory recording(directory);
    ProcessScanner::chargeToOwners(processes, recording);
    WalkFiles files;
    for (int32_t pid : listPids(root)) {
        const std::string dir = root + '/' + std::to_string(pid) + '/';
        for (const char* name : {"stat", "status", "cgroup"})
            files.read.push_back(dir + name);
        if (recording.asked.contains(pid)) {
            files.read.push_back(dir + "root/.flatpak-info");
            files.read.push_back(dir + "environ");
            files.links.push_back(dir + "exe");
        }
    }
    return files;
}

void bareRead(const WalkFiles& files)
{
    char buffer[4096];
    for (const std::string& path : files.read) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        while (::read(fd, buffer, sizeof buffer) > 0) {
        }
        ::close(fd);
    }
    for (const std::string& path : files.links)
        benchmark::DoNotOptimize(::readlink(path.c_str(), buffer, sizeof buffer));
}

// A desktop of 2,000 processes: 50 applications in units with 19 helpers each,
// 40 launched applications with 9 children each, 550 services and strays; and
// the 100 desktop entries they match.
struct GeneratedDesktop {
    fs::path dir;
    std::string proc;
    std::unique_ptr<DesktopIndex> index;

    GeneratedDesktop()
    {
        dir = fs::temp_directory_path() / ("lumora-bench-" + std::to_string(::getpid()));
        proc = (dir / "proc").string();
        const fs::path apps = dir / "applications";
        fs::create_directories(apps);
        for (int i = 0; i < 100; ++i) {
            std::ofstream(apps / ("app" + std::to_string(i) + ".desktop"))
                << "[Desktop Entry]\nType=Application\nName=App " << i << "\nName[de]=Anwendung " << i
                << "\nIcon=app" << i << "\nExec=/opt/app" << i << "/app" << i << " %U\n";
        }
        int pid = 1000;
        // The running user's, so that the walk reads them as it reads the live ones.
        const std::string uid = std::to_string(getuid());
        const std::string user = "/user.slice/user-" + uid + ".slice/user@" + uid + ".service";
        write(1, 0, 1, "/init.scope", "/usr/lib/systemd/systemd", "");
        write(400, 1, getuid(), user + "/init.scope", "/usr/lib/systemd/systemd", "");
        for (int a = 0; a < 50; ++a) {
            const std::string unit = user + "/app.slice/app-gnome-app" + std::to_string(a) + "-" + std::to_string(pid) + ".scope";
            const int main = pid;
            for (int i = 0; i < 20; ++i, ++pid)
                write(pid, i == 0 ? 400 : main, getuid(), unit, "/opt/app" + std::to_string(a) + "/app" + std::to_string(a), "");
        }
        for (int a = 50; a < 90; ++a) {
            const std::string env = "HOME=/home/u\0GIO_LAUNCHED_DESKTOP_FILE="s
                + (apps / ("app" + std::to_string(a) + ".desktop")).string() + "\0GIO_LAUNCHED_DESKTOP_FILE_PID="s
                + std::to_string(pid) + '\0';
            const int main = pid;
            for (int i = 0; i < 10; ++i, ++pid)
                write(pid, i == 0 ? 400 : main, getuid(), user + "/app.slice/launched" + std::to_string(a) + ".service",
                      "/usr/bin/launched" + std::to_string(a), env);
        }
        for (int i = 0; i < 2000 - 2 - 1400; ++i, ++pid)
            write(pid, i % 2 ? 400 : pid - 1, getuid(), user + "/session.slice/service" + std::to_string(i % 60) + ".service",
                  "/usr/bin/service" + std::to_string(i), "PATH=/usr/bin\0LANG=C\0"s);
        index = std::make_unique<DesktopIndex>(DesktopSearch{{apps.string()}, "de_DE.UTF-8", ""});
    }
    ~GeneratedDesktop() { fs::remove_all(dir); }

    void write(int pid, int parent, uid_t uid, const std::string& cgroup, const std::string& exe, const std::string& environ)
    {
        const fs::path p = fs::path(proc) / std::to_string(pid);
        fs::create_directories(p);
        std::ofstream(p / "stat") << pid << " (proc " << pid << ") S " << parent << ' ' << pid << ' ' << pid
                                  << " 0 -1 4194560 100 0 0 0 10 5 0 0 20 0 1 0 " << 1000 + pid
                                  << " 123456 789 18446744073709551615 1 1 0 0 0 0 0 4096 17663 0 0 0 17 1 0 0 0 0 0\n";
        std::ofstream status(p / "status");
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
        fs::create_symlink(exe, p / "exe");
    }
};

GeneratedDesktop& generated()
{
    static GeneratedDesktop desktop;
    return desktop;
}

void perProcess(benchmark::State& state, size_t processes)
{
    state.counters["per_process"] =
        benchmark::Counter(static_cast<double>(processes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_WalkLive(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ProcessScanner::footprintsByOwner());
    perProcess(state, listPids("/proc").size());
}

void BM_BareReadLive(benchmark::State& state)
{
    const WalkFiles files = filesOfWalk("/proc", *DesktopIndexCache::session().current());
    for (auto _ : state)
        bareRead(files);
    perProcess(state, listPids("/proc").size());
}

void BM_WalkGenerated(benchmark::State& state)
{
    const GeneratedDesktop& desktop = generated();
    for (auto _ : state) {
        const std::vector<ProcessRecord> processes = readProcesses(desktop.proc, getuid());
        benchmark::DoNotOptimize(
            ProcessScanner::chargeToOwners(processes, ProcAppDirectory(desktop.proc, getuid(), *desktop.index, &processes)));
    }
    perProcess(state, listPids(desktop.proc).size());
}

void BM_BareReadGenerated(benchmark::State& state)
{
    const WalkFiles files = filesOfWalk(generated().proc, *generated().index);
    for (auto _ : state)
        bareRead(files);
    perProcess(state, listPids(generated().proc).size());
}

void appsFrom(benchmark::State& state, const std::string& proc, const DesktopIndex& index)
{
    const std::vector<ProcessRecord> processes = readProcesses(proc, getuid());
    const FootprintsByOwner footprints =
        ProcessScanner::chargeToOwners(processes, ProcAppDirectory(proc, getuid(), index, &processes));
    size_t listed = 0;
    for (auto _ : state)
        listed = ProcessScanner::rankApps(footprints, ProcAppDirectory(proc, getuid(), index)).size();
    state.counters["listed"] = static_cast<double>(listed);
    state.counters["per_app"] = benchmark::Counter(static_cast<double>(std::max<size_t>(listed, 1)),
                                                   benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_AppsFromLive(benchmark::State& state)
{
    appsFrom(state, "/proc", *DesktopIndexCache::session().current());
}

void BM_AppsFromGenerated(benchmark::State& state)
{
    appsFrom(state, generated().proc, *generated().index);
}

BENCHMARK(BM_WalkLive)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareReadLive)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkGenerated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareReadGenerated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AppsFromLive)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AppsFromGenerated)->Unit(benchmark::kMicrosecond);

// Prints each walk's processor time as a multiple of the bare reading of its
// files (processor time: wall time on a shared machine mostly measures the others).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (!run.error_occurred)
                times_[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatio(const char* what, const std::string& walk, const std::string& bare) const
    {
        const auto w = times_.find(walk), b = times_.find(bare);
        if (w != times_.end() && b != times_.end() && b->second > 0)
            std::printf("%s walk / bare read of its files: %.2f\n", what, w->second / b->second);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("live", "BM_WalkLive", "BM_BareReadLive");
    reporter.printRatio("generated 2,000 processes", "BM_WalkGenerated", "BM_BareReadGenerated");
    benchmark::Shutdown();
}
