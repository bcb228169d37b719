// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>

// A test helper program started with its stdout on a pipe, killed and reaped
// when the test is done with it.
class HelperProcess {
public:
    // argv ends with nullptr.
    explicit HelperProcess(const char* const argv[])
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            // Only async-signal-safe calls between fork and exec.
            dup2(fds[1], STDOUT_FILENO);
            execv(argv[0], const_cast<char* const*>(argv));
            _exit(127);
        }
        close(fds[1]);
        out_ = fds[0];
    }
    ~HelperProcess()
    {
        end();
        if (out_ >= 0)
            close(out_);
    }
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    pid_t pid() const { return pid_; }

    // Reads exactly `size` bytes the helper writes; false when it ends or stays
    // silent for 30 s first.
    bool read(void* data, size_t size)
    {
        for (size_t got = 0; got < size;) {
            pollfd p{out_, POLLIN, 0};
            if (pid_ <= 0 || poll(&p, 1, 30'000) != 1)
                return false;
            const ssize_t n = ::read(out_, static_cast<char*>(data) + got, size - got);
            if (n <= 0)
                return false;
            got += static_cast<size_t>(n);
        }
        return true;
    }

    // Kills the helper and reaps it; its memory is back when this returns.
    void end()
    {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};
