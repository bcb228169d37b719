// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/AppController.h"
#include "platform/linux/processes/ProcWalk.h"
#include "support/LiveProcessHandle.h"

namespace {

using namespace std::chrono_literals;

constexpr int gotDeleteWindow = 42;

// Polls until done() holds or the time is up.
bool eventually(const std::function<bool()>& done, std::chrono::milliseconds within = 10s)
{
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

pid_t spawn(const std::function<void()>& child)
{
    const pid_t pid = fork();
    if (pid == 0) {
        child();
        _exit(127);
    }
    return pid;
}

void silence()
{
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
}

// The exit status of pid, or nothing if it has not ended in time; it is then
// killed, so a failing test leaves no process behind and never hangs.
std::optional<int> waitStatus(pid_t pid, std::chrono::milliseconds within = 10s)
{
    int status = 0;
    if (eventually([&] { return waitpid(pid, &status, WNOHANG) == pid; }, within))
        return status;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return std::nullopt;
}

// Reads one value from a pipe, or nothing if none comes in time.
template <typename T>
std::optional<T> readWithin(int fd, std::chrono::milliseconds within)
{
    pollfd ready{fd, POLLIN, 0};
    T value{};
    if (poll(&ready, 1, static_cast<int>(within.count())) != 1 || read(fd, &value, sizeof value) != sizeof value)
        return std::nullopt;
    return value;
}

// A client with one top-level window that ends with gotDeleteWindow when the
// window manager passes it WM_DELETE_WINDOW. Runs in a forked child.
[[noreturn]] void windowClient()
{
    execl(LUMORA_WINDOW_CLIENT, LUMORA_WINDOW_CLIENT, static_cast<char*>(nullptr));
    _exit(127);
}

// The processes descended from pid, from one look at /proc.
std::vector<pid_t> descendantsOf(pid_t pid)
{
    std::vector<pid_t> found{pid};
    const std::vector<int32_t> all = listPids("/proc");
    for (size_t next = 0; next < found.size(); ++next) {
        for (const int32_t candidate : all) {
            const std::optional<ProcStat> stat = readProcStat(candidate);
            if (stat && stat->parent == found[next])
                found.push_back(candidate);
        }
    }
    found.erase(found.begin());
    return found;
}

// Xvfb with openbox on a display of its own, for the length of one test.
class AppControllerX11 : public testing::Test {
protected:
    void SetUp() override
    {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        xvfb_ = spawn([&] {
            close(fds[0]);
            silence();
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "800x600x24",
                static_cast<char*>(nullptr));
        });
        close(fds[1]);
        std::string display;
        while (const std::optional<char> c = readWithin<char>(fds[0], 10s)) {
            if (*c == '\n')
                break;
            display += *c;
        }
        close(fds[0]);
        ASSERT_FALSE(display.empty()) << "Xvfb did not start";
        setenv("DISPLAY", (":" + display).c_str(), 1);

        connection_ = xcb_connect(nullptr, nullptr);
        ASSERT_EQ(xcb_connection_has_error(connection_), 0);
        ASSERT_NE(xcb_ewmh_init_atoms_replies(&ewmh_, xcb_ewmh_init_atoms(connection_, &ewmh_), nullptr), 0);
        ewmhReady_ = true;
        wm_ = spawn([] {
            silence();
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        });
        ASSERT_TRUE(eventually([&] { return windowManagerRuns(); })) << "openbox did not start";
    }

    void TearDown() override
    {
        if (ewmhReady_)
            xcb_ewmh_connection_wipe(&ewmh_);
        if (connection_ != nullptr)
            xcb_disconnect(connection_);
        for (const pid_t pid : {wm_, xvfb_}) {
            if (pid > 0) {
                kill(pid, SIGTERM);
                waitStatus(pid, 5s);
            }
        }
    }

    // Openbox drops map requests that arrive while it starts up: it is ready once
    // it manages a probe window, mapped again after each lost request.
    bool windowManagerRuns()
    {
        xcb_screen_t* screen = ewmh_.screens[0];
        const xcb_window_t probe = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 10, 10, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        bool managed = false;
        for (int attempt = 0; attempt < 20 && !managed; ++attempt) {
            xcb_map_window(connection_, probe);
            xcb_flush(connection_);
            managed = eventually([&] { return !managedWindows(probe).empty(); }, 500ms);
        }
        xcb_destroy_window(connection_, probe);
        xcb_flush(connection_);
        return managed;
    }

    // Managed windows that are `window` or, with window XCB_NONE, are owned by pid.
    std::vector<xcb_window_t> managedWindows(xcb_window_t window, pid_t pid = 0)
    {
        std::vector<xcb_window_t> found;
        xcb_ewmh_get_windows_reply_t clients;
        if (xcb_ewmh_get_client_list_reply(&ewmh_, xcb_ewmh_get_client_list(&ewmh_, 0), &clients, nullptr) == 0)
            return found;
        for (uint32_t i = 0; i < clients.windows_len; ++i) {
            uint32_t owner = 0;
            if (clients.windows[i] == window
                || (window == XCB_NONE
                    && xcb_ewmh_get_wm_pid_reply(&ewmh_, xcb_ewmh_get_wm_pid(&ewmh_, clients.windows[i]), &owner,
                           nullptr)
                    && owner == static_cast<uint32_t>(pid)))
                found.push_back(clients.windows[i]);
        }
        xcb_ewmh_get_windows_reply_wipe(&clients);
        return found;
    }

    // The managed window owned by pid, or XCB_NONE.
    xcb_window_t managedWindowOf(pid_t pid)
    {
        const std::vector<xcb_window_t> windows = managedWindows(XCB_NONE, pid);
        return windows.empty() ? XCB_NONE : windows.back();
    }

    bool isActive(pid_t pid)
    {
        const xcb_window_t window = managedWindowOf(pid);
        xcb_window_t active = XCB_NONE;
        xcb_ewmh_get_active_window_reply(&ewmh_, xcb_ewmh_get_active_window(&ewmh_, 0), &active, nullptr);
        return window != XCB_NONE && active == window;
    }

    pid_t xvfb_ = 0;
    pid_t wm_ = 0;
    xcb_connection_t* connection_ = nullptr;
    xcb_ewmh_connection_t ewmh_{};
    bool ewmhReady_ = false;
};

// The application's owner process has no window; its child has one.
TEST_F(AppControllerX11, QuitAsksTheWindowsOfTheApplicationToCloseInsteadOfSignalling)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t owner = spawn([&] {
        const pid_t client = spawn(windowClient);
        const uint32_t pid = client;
        if (write(fds[1], &pid, sizeof pid) != sizeof pid)
            _exit(1);
        const std::optional<int> status = waitStatus(client, 60s);
        _exit(status && WIFEXITED(*status) ? WEXITSTATUS(*status) : 1);
    });
    close(fds[1]);
    const std::optional<uint32_t> client = readWithin<uint32_t>(fds[0], 10s);
    close(fds[0]);
    ASSERT_TRUE(client.has_value());
    ASSERT_TRUE(eventually([&] { return managedWindowOf(*client) != XCB_NONE; }));

    AppController::quit(liveRow(owner, {static_cast<pid_t>(*client)}));

    const std::optional<int> status = waitStatus(owner);
    ASSERT_TRUE(status.has_value()) << "the window was not closed; still managed: "
                                    << (managedWindowOf(*client) != XCB_NONE);
    ASSERT_TRUE(WIFEXITED(*status)) << "the owner was signalled";
    EXPECT_EQ(WEXITSTATUS(*status), gotDeleteWindow);
}

TEST_F(AppControllerX11, ShowActivatesTheApplicationsWindow)
{
    const pid_t behind = spawn(windowClient);
    ASSERT_TRUE(eventually([&] { return managedWindowOf(behind) != XCB_NONE; }));
    const pid_t front = spawn(windowClient);
    ASSERT_TRUE(eventually([&] { return isActive(front); }));

    // Openbox may drop an activation that races with its focusing of the window
    // mapped just before; a user would press Show again, and so does the test.
    bool shown = false;
    for (int attempt = 0; attempt < 5 && !shown; ++attempt) {
        AppController::show(liveRow(behind));
        shown = eventually([&] { return isActive(behind); }, 2s);
    }

    EXPECT_TRUE(shown);
    for (const pid_t pid : {behind, front}) {
        kill(pid, SIGKILL);
        waitStatus(pid);
    }
}

// An application that started another: a terminal and the browser run from it,
// each a row of its own. The parent's row holds only the parent.
TEST_F(AppControllerX11, QuitAndShowLeaveTheWindowOfAnApplicationStartedFromTheRowAlone)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t parent = spawn([&] {
        const uint32_t child = spawn(windowClient);
        if (write(fds[1], &child, sizeof child) != sizeof child)
            _exit(1);
        windowClient();
    });
    close(fds[1]);
    const std::optional<uint32_t> child = readWithin<uint32_t>(fds[0], 10s);
    close(fds[0]);
    ASSERT_TRUE(child.has_value());
    ASSERT_TRUE(eventually([&] { return managedWindowOf(parent) != XCB_NONE && managedWindowOf(*child) != XCB_NONE; }));
    const xcb_window_t childWindow = managedWindowOf(*child);
    const AppUsage parentRow = liveRow(parent);

    // The child's window in front: Show on the parent's row must not pick it.
    bool shown = false;
    for (int attempt = 0; attempt < 5 && !shown; ++attempt) {
        xcb_ewmh_request_change_active_window(&ewmh_, 0, childWindow, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                              XCB_CURRENT_TIME, XCB_NONE);
        xcb_flush(connection_);
        if (!eventually([&] { return isActive(*child); }, 2s))
            continue;
        AppController::show(parentRow);
        shown = eventually([&] { return isActive(parent); }, 2s);
    }
    EXPECT_TRUE(shown) << "Show on the parent's row did not bring its own window forward";

    AppController::quit(parentRow);
    const std::optional<int> status = waitStatus(parent);
    ASSERT_TRUE(status.has_value()) << "the parent's window was not closed";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == gotDeleteWindow) << "the parent was signalled";
    EXPECT_NE(managedWindowOf(*child), XCB_NONE) << "the child's window was closed too";
    EXPECT_EQ(kill(static_cast<pid_t>(*child), 0), 0) << "the child has ended";
    kill(static_cast<pid_t>(*child), SIGKILL);
}

// A sandboxed application: bwrap runs the client in a pid namespace of its own,
// where the client is pid 2 and names its window so. The row is the sandbox:
// the outer bwrap that owns it, the namespace's first process, and the client.
TEST_F(AppControllerX11, QuitClosesTheWindowOfAnApplicationInAPidNamespace)
{
    const pid_t sandbox = spawn([] {
        execlp("bwrap", "bwrap", "--dev-bind", "/", "/", "--unshare-pid", "--", LUMORA_WINDOW_CLIENT,
               static_cast<char*>(nullptr));
    });
    constexpr pid_t pidInside = 2;
    ASSERT_TRUE(eventually([&] { return managedWindowOf(pidInside) != XCB_NONE; })) << "no sandboxed window";
    const std::vector<pid_t> inside = descendantsOf(sandbox);
    ASSERT_EQ(inside.size(), 2u);

    AppController::quit(liveRow(sandbox, inside));

    const std::optional<int> status = waitStatus(sandbox);
    ASSERT_TRUE(status.has_value()) << "the window was not closed";
    ASSERT_TRUE(WIFEXITED(*status)) << "the sandbox was signalled, not its window closed";
    EXPECT_EQ(WEXITSTATUS(*status), gotDeleteWindow);
}

}  // namespace
