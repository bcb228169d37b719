#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/linux/desktop-entries/DesktopIndex.h"
#include "platform/linux/processes/ProcAppDirectory.h"
#include "platform/linux/processes/ProcWalk.h"
#include "core/ProcessScanner.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr int64_t MiB = 1024 * 1024;

// Starts memory_holder as if a desktop had launched it from `desktopFile`: its
// environment names the file and its own pid.
pid_t launchHolder(const std::string& desktopFile, int& readyFd)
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
    const char* argv[] = {LUMORA_MEMORY_HOLDER, "48", "2", "16", nullptr};

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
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
        ::execve(argv[0], const_cast<char**>(argv), envp.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    readyFd = fds[0];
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
    const pid_t holder = launchHolder(desktopFile, readyFd);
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

}  // namespace
