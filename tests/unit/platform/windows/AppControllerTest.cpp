// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/linux/processes/ProcessFd.h"
#include "core/AppController.h"
#include "support/FakePlasmaCompositor.h"
#include "support/LiveProcessHandle.h"

namespace {

// A `sleep 60` child to act on, killed and reaped at the end of the test if
// still there.
class Sleeper {
public:
    explicit Sleeper(bool ignoreTerm = false)
    {
        pid_ = fork();
        if (pid_ == 0) {
            if (ignoreTerm)
                signal(SIGTERM, SIG_IGN);  // kept across exec
            execlp("sleep", "sleep", "60", static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Sleeper()
    {
        if (!reaped_) {
            kill(pid_, SIGKILL);
            status();
        }
    }
    Sleeper(const Sleeper&) = delete;
    Sleeper& operator=(const Sleeper&) = delete;

    ProcessHandle handle() const { return liveHandle(pid_); }
    AppUsage row() const { return liveRow(pid_); }
    // Waits for the child to end; the signal that ended it, or 0.
    int endingSignal()
    {
        const int s = status();
        return WIFSIGNALED(s) ? WTERMSIG(s) : 0;
    }
    pid_t pid() const { return pid_; }

private:
    int status()
    {
        int s = 0;
        while (waitpid(pid_, &s, 0) < 0 && errno == EINTR) {
        }
        reaped_ = true;
        return s;
    }
    pid_t pid_ = 0;
    bool reaped_ = false;
};

TEST(AppController, ForceQuitEndsAProcessThatIgnoresSigterm)
{
    Sleeper child(true);
    AppController::forceQuit(child.row());
    EXPECT_EQ(child.endingSignal(), SIGKILL);
}

// A sandboxed application's row is its sandbox and the app inside: killing only
// the first can leave the second running.
TEST(AppController, ForceQuitEndsEveryProcessOfTheRowAndNoOther)
{
    Sleeper owner(true), helper(true), other;
    AppController::forceQuit(liveRow(owner.pid(), {helper.pid()}));
    EXPECT_EQ(owner.endingSignal(), SIGKILL);
    EXPECT_EQ(helper.endingSignal(), SIGKILL);
    kill(other.pid(), SIGINT);
    EXPECT_EQ(other.endingSignal(), SIGINT);
}

TEST(AppController, QuitSendsSigtermToAProcessWithoutWindows)
{
    Sleeper child;
    AppController::quit(child.row());
    EXPECT_EQ(child.endingSignal(), SIGTERM);
}

// A fatal signal decides how a process ends the moment it is sent, so a
// process that ends by our later SIGINT received nothing before.
TEST(AppController, AStaleHandleSendsNothing)
{
    Sleeper child;
    AppUsage stale = child.row();
    stale.app.startTime += 1;
    stale.footprint.processes[0].startTime += 1;

    AppController::forceQuit(stale);
    AppController::quit(stale);
    AppController::show(stale);

    kill(child.pid(), SIGINT);
    EXPECT_EQ(child.endingSignal(), SIGINT);
}

TEST(AppController, LeavesLumoraItselfAlone)
{
    AppController::quit(liveRow(getpid()));
    AppController::forceQuit(liveRow(getpid()));
    SUCCEED() << "still running";
}

// On KDE Plasma a window says its client's pid: Quit closes the row's windows
// there, and only those, whichever way the compositor's version names them, and
// sends no signal; the application decides when to end.
TEST(AppController, QuitClosesTheRowsPlasmaWindowsByPid)
{
    for (const uint32_t version : {12u, 16u}) {
        Sleeper row, other;
        const auto pid = [](pid_t p) { return static_cast<uint32_t>(p); };
        const FakePlasmaCompositor kwin(
            {{pid(other.pid())}, {pid(row.pid())}, {pid(getpid())}, {0}, {pid(row.pid())}}, version);
        AppController::quit(row.row());
        EXPECT_EQ(kwin.requests(), (std::vector<FakePlasmaCompositor::Request>{{1, "close"}, {4, "close"}}))
            << "version " << version;
        kill(row.pid(), SIGINT);
        EXPECT_EQ(row.endingSignal(), SIGINT) << "version " << version;
    }
}

// Where the compositor lists no window of the row, Quit goes on to the signal.
TEST(AppController, QuitSignalsARowWithoutPlasmaWindows)
{
    Sleeper row, other;
    const FakePlasmaCompositor kwin({{static_cast<uint32_t>(other.pid())}, {static_cast<uint32_t>(getpid())}}, 16);
    AppController::quit(row.row());
    EXPECT_TRUE(kwin.requests().empty());
    EXPECT_EQ(row.endingSignal(), SIGTERM);
}

TEST(AppController, ShowActivatesTheRowsActivePlasmaWindow)
{
    Sleeper row;
    const auto pid = static_cast<uint32_t>(row.pid());
    const FakePlasmaCompositor kwin({{pid}, {static_cast<uint32_t>(getpid()), true}, {pid, true}, {pid}}, 16);
    AppController::show(row.row());
    const uint32_t active = ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ACTIVE;
    const uint32_t minimized = ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_MINIMIZED;
    EXPECT_EQ(kwin.requests(),
              (std::vector<FakePlasmaCompositor::Request>{{2, "set_state", active | minimized, active}}));
}

TEST(ProcessFd, OpensOnlyTheProcessTheHandleNames)
{
    Sleeper child;
    EXPECT_TRUE(ProcessFd::open(child.handle()).valid());

    const ProcessHandle refused[] = {
        {0, 0, 0},
        liveHandle(1),
        {-1, 0, 0},
        liveHandle(getpid()),
        {child.pid(), child.handle().startTime + 1, 0},
    };
    for (const ProcessHandle& handle : refused)
        EXPECT_FALSE(ProcessFd::open(handle).valid()) << "pid " << handle.pid;
}

TEST(ProcessFd, RefusesAProcessThatHasEnded)
{
    ProcessHandle gone;
    {
        Sleeper child;
        gone = child.handle();
        kill(child.pid(), SIGKILL);
        child.endingSignal();
    }
    EXPECT_FALSE(ProcessFd::open(gone).valid());
}

}  // namespace
