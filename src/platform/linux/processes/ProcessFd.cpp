// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/processes/ProcessFd.h"

#include <unistd.h>

#include <utility>

#include "platform/linux/processes/ProcWalk.h"

extern "C" {  // glibc 2.36's header has no C++ guard
#include <sys/pidfd.h>
}

ProcessFd ProcessFd::open(const ProcessHandle& app)
{
    if (app.pid <= 1 || app.pid == getpid())
        return ProcessFd(-1);
    ProcessFd process(pidfd_open(app.pid, 0));
    // Opened first, checked second: if the stat still shows the handle's start
    // time, the fd names that process and no later one.
    const std::optional<ProcStat> stat = readProcStat(app.pid);
    if (!process.valid() || !stat || stat->startTime != app.startTime)
        return ProcessFd(-1);
    return process;
}

ProcessFd::~ProcessFd()
{
    if (fd_ >= 0)
        close(fd_);
}

ProcessFd::ProcessFd(ProcessFd&& other) noexcept
    : fd_(std::exchange(other.fd_, -1))
{
}

bool ProcessFd::signal(int signal) const
{
    return valid() && pidfd_send_signal(fd_, signal, nullptr, 0) == 0;
}
