// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AppUsage.h"

// A pidfd for the very process a handle names. Signals go through it, so a pid
// reused after the check can never be hit.
class ProcessFd {
public:
    // Invalid for pid 1 and below, Lumora's own pid, a process that has exited,
    // and a pid that now belongs to a process with another start time.
    static ProcessFd open(const ProcessHandle& app);

    ~ProcessFd();
    ProcessFd(ProcessFd&& other) noexcept;
    ProcessFd& operator=(ProcessFd&&) = delete;

    bool valid() const { return fd_ >= 0; }
    bool signal(int signal) const;

private:
    explicit ProcessFd(int fd) : fd_(fd) {}
    int fd_ = -1;
};
