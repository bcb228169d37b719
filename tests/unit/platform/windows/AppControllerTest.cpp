#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/linux/processes/ProcessFd.h"
#include "core/AppController.h"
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
    stale.processes[0].startTime += 1;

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
