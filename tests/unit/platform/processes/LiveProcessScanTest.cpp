// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numeric>
#include <sstream>

#include "platform/linux/desktop-entries/DesktopIndex.h"
#include "platform/linux/processes/ProcAppDirectory.h"
#include "platform/linux/processes/ProcWalk.h"
#include "platform/linux/processes/ProcessFiles.h"
#include "platform/linux/processes/ShareReader.h"
#include "core/ProcessScanner.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr int64_t MiB = 1024 * 1024;

// Starts a holder program as if a desktop had launched it from `desktopFile`:
// its environment names the file and its own pid. Its stdout comes to
// `readyFd`; its stdin, when `commandFd` is given, from there.
pid_t launchHolder(const std::string& desktopFile, std::vector<const char*> argv, int& readyFd,
                   int* commandFd = nullptr)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (!std::string_view(*e).starts_with("GIO_LAUNCHED_DESKTOP_FILE"))
            env.emplace_back(*e);
    }
    env.push_back("GIO_LAUNCHED_DESKTOP_FILE=" + desktopFile);
    env.push_back("GIO_LAUNCHED_DESKTOP_FILE_PID=" + std::string(16, '\0'));
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    char* pidValue = env.back().data() + std::strlen("GIO_LAUNCHED_DESKTOP_FILE_PID=");
    argv.push_back(nullptr);

    int fds[2], commands[2];
    if (::pipe2(fds, O_CLOEXEC) != 0 || ::pipe2(commands, O_CLOEXEC) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        char digits[16];
        int n = 0;
        for (pid_t self = ::getpid(); self > 0; self /= 10)
            digits[n++] = static_cast<char>('0' + self % 10);
        for (int i = 0; i < n; ++i)
            pidValue[i] = digits[n - 1 - i];
        ::dup2(fds[1], STDOUT_FILENO);
        ::dup2(commands[0], STDIN_FILENO);
        ::execve(argv[0], const_cast<char**>(argv.data()), envp.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    ::close(commands[0]);
    readyFd = fds[0];
    if (commandFd)
        *commandFd = commands[1];
    else
        ::close(commands[1]);
    return pid;
}

bool waitForBytes(int fd, int count)
{
    for (int got = 0; got < count;) {
        pollfd p{fd, POLLIN, 0};
        char buffer[8];
        if (::poll(&p, 1, 30'000) != 1)
            return false;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        got += static_cast<int>(n);
    }
    return true;
}

TEST(LiveProcessScanTest, ListsALaunchedApplicationWithItsChildren)
{
    const fs::path dataHome = fs::temp_directory_path() / ("lumora-live-" + std::to_string(::getpid()));
    fs::create_directories(dataHome / "applications");
    // A name of its own, so that a concurrent run's holder cannot match this entry.
    const std::string desktopFile =
        (dataHome / "applications" / ("lumora-test-holder-" + std::to_string(::getpid()) + ".desktop")).string();
    std::ofstream(desktopFile) << "[Desktop Entry]\nType=Application\nName=Memory Holder\nIcon=holder\n"
                                  "Exec=lumora-test-holder-not-on-path\n";

    int readyFd = -1;
    const pid_t holder = launchHolder(desktopFile, {LUMORA_MEMORY_HOLDER, "48", "2", "16"}, readyFd);
    ASSERT_GT(holder, 0);
    const bool ready = waitForBytes(readyFd, 3);

    std::vector<AppUsage> apps;
    if (ready) {
        const DesktopIndex index({{(dataHome / "applications").string()}, "", ""});
        const std::vector<ProcessRecord> processes = readProcesses("/proc", ::getuid());
        const FootprintsByOwner footprints =
            ProcessScanner::chargeToOwners(processes, ProcAppDirectory("/proc", ::getuid(), index, &processes));
        apps = ProcessScanner::rankApps(footprints, ProcAppDirectory("/proc", ::getuid(), index));
    }
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(readyFd);
    fs::remove_all(dataHome);

    ASSERT_TRUE(ready) << "the holder processes did not get ready";
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps[0].id, holder);
    EXPECT_EQ(apps[0].name, "Memory Holder");
    EXPECT_EQ(apps[0].footprint.count, 3);
    EXPECT_LE(std::abs(static_cast<double>(apps[0].footprint.bytes - 80 * MiB)), 0.05 * 80 * MiB) << apps[0].footprint.bytes;
    EXPECT_EQ(apps[0].app.pid, holder);
}

// A sharing_holder launched from a desktop entry named for this run; ended,
// with its children, when this object goes.
class SharingApp {
public:
    SharingApp(const fs::path& applications, const std::string& name, const char* mib, const char* children)
    {
        const std::string file = (applications / (name + ".desktop")).string();
        std::ofstream(file) << "[Desktop Entry]\nType=Application\nName=" << name << "\nIcon=holder\n"
                               "Exec=lumora-test-holder-not-on-path\n";
        pid_ = launchHolder(file, {LUMORA_SHARING_HOLDER, mib, children, "200"}, readyFd_, &commandFd_);
        ready_ = pid_ > 0 && waitForBytes(readyFd_, std::atoi(children) + 1);
    }
    ~SharingApp()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(readyFd_);
        ::close(commandFd_);
    }
    bool ready() const { return ready_; }
    // Its first process fills 200 MiB more.
    bool grow() { return ::write(commandFd_, "g", 1) == 1 && waitForBytes(readyFd_, 1); }

private:
    pid_t pid_ = -1;
    int readyFd_ = -1, commandFd_ = -1;
    bool ready_ = false;
};

// One walk as the scan makes it, keeping shares in `shares`: the applications
// that `index` knows.
std::vector<AppUsage> walkApps(ProcessShares& shares, const DesktopIndex& index)
{
    const std::vector<ProcessRecord> processes = readProcessesWithShares("/proc", ::getuid(), shares);
    const FootprintsByOwner footprints =
        ProcessScanner::chargeToOwners(processes, ProcAppDirectory("/proc", ::getuid(), index, &processes));
    return ProcessScanner::rankApps(footprints, ProcAppDirectory("/proc", ::getuid(), index));
}

// What the kernel says the application's processes hold, read now.
int64_t kernelShares(const AppUsage& app)
{
    int64_t sum = 0;
    for (const ProcessHandle& process : app.footprint.processes) {
        std::ifstream in("/proc/" + std::to_string(process.pid) + "/smaps_rollup");
        std::stringstream text;
        text << in.rdbuf();
        sum += parseSmapsRollup(text.str()).value_or(0);
    }
    return sum;
}

const AppUsage* named(const std::vector<AppUsage>& apps, const std::string& name)
{
    const auto it = std::find_if(apps.begin(), apps.end(), [&](const AppUsage& a) { return a.name == name; });
    return it == apps.end() ? nullptr : &*it;
}

struct Applications {
    fs::path dir = fs::temp_directory_path() / ("lumora-live-shares-" + std::to_string(::getpid())) / "applications";
    Applications() { fs::create_directories(dir); }
    ~Applications() { fs::remove_all(dir.parent_path()); }
    DesktopIndex index() const { return DesktopIndex({{dir.string()}, "", ""}); }
};

// 300 MiB shared by five processes is 300 MiB, not five times that, from the
// first walk that sees them; and still right after the first grows by 200 MiB.
TEST(LiveProcessScanTest, PagesSharedAfterAForkCountOnce)
{
    const Applications applications;
    const std::string name = "Sharing Holder " + std::to_string(::getpid());
    ProcessShares shares(steadySeconds);
    walkApps(shares, applications.index());  // the walks before it started

    SharingApp app(applications.dir, name, "300", "4");
    ASSERT_TRUE(app.ready()) << "the holder processes did not get ready";
    const auto expectKernelShares = [&] {
        const std::vector<AppUsage> apps = walkApps(shares, applications.index());
        const AppUsage* usage = named(apps, name);
        ASSERT_TRUE(usage);
        EXPECT_EQ(usage->footprint.count, 5);
        const int64_t kernel = kernelShares(*usage);
        EXPECT_LE(std::abs(double(usage->footprint.bytes - kernel)), 0.05 * double(kernel))
            << usage->footprint.bytes << " " << kernel;
    };
    {
        SCOPED_TRACE("the first walk");
        expectKernelShares();
    }
    ASSERT_TRUE(app.grow());
    {
        SCOPED_TRACE("the first walk after growing");
        expectKernelShares();
    }
}

// AnonPages + Shmem + swap used, in bytes.
int64_t anonShmemAndSwap()
{
    std::ifstream in("/proc/meminfo");
    std::map<std::string, int64_t> kb;
    std::string key;
    int64_t value;
    while (in >> key >> value) {
        kb[key] = value;
        in.ignore(64, '\n');
    }
    return (kb["AnonPages:"] + kb["Shmem:"] + kb["SwapTotal:"] - kb["SwapFree:"]) * 1024;
}

// Several applications whose processes share pages: their rows together never
// claim more than all processes' memory and swap. Each counted once per
// process would claim 3 x 31 x 128 MiB, more than any machine running the
// tests holds.
TEST(LiveProcessScanTest, RowsTogetherStayWithinWhatProcessesHold)
{
    const Applications applications;
    ProcessShares shares(steadySeconds);
    walkApps(shares, applications.index());
    std::vector<std::unique_ptr<SharingApp>> apps;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Sharing Holder " + std::to_string(::getpid()) + "-" + std::to_string(i);
        apps.push_back(std::make_unique<SharingApp>(applications.dir, name, "128", "30"));
        ASSERT_TRUE(apps.back()->ready()) << name;
    }
    for (int walk = 0; walk < 3; ++walk) {
        const std::vector<AppUsage> rows = walkApps(shares, applications.index());
        const int64_t held = anonShmemAndSwap();
        EXPECT_EQ(rows.size(), 3u);
        const int64_t total = std::accumulate(rows.begin(), rows.end(), int64_t{0},
                                              [](int64_t sum, const AppUsage& a) { return sum + a.footprint.bytes; });
        EXPECT_LE(double(total), 1.02 * double(held)) << "walk " << walk;
    }
}

}  // namespace
