// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the holder programs of the live tests share: filling memory so it is
// resident, telling the test one process is ready, and children that die
// with their parent.
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

// Maps and writes `mib` MiB of private memory; exits on failure.
inline void fill(long mib)
{
    const size_t size = static_cast<size_t>(mib) << 20;
    void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        std::_Exit(1);
    std::memset(memory, 0x5a, size);
}

// One byte on stdout for each process that is ready.
inline void sayReady()
{
    const char ready = 'r';
    if (::write(STDOUT_FILENO, &ready, 1) != 1)
        std::_Exit(1);
}

// Forks `count` children that die with this process, each running `child`
// until it is killed; exits on a failed fork.
template <typename Child>
void forkChildren(long count, Child child)
{
    const pid_t parent = ::getpid();
    for (long i = 0; i < count; ++i) {
        const pid_t pid = ::fork();
        if (pid < 0)
            std::_Exit(1);
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent)  // the parent died before the line above
                std::_Exit(0);
            child();
            std::_Exit(0);
        }
    }
}
