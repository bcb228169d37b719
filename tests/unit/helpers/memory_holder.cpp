// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Holds a known amount of memory for the live scan test.
// Usage: memory_holder <own MiB> <children> <MiB per child>
// Starts the children first (so they share none of its memory), makes every
// process's memory resident, writes one byte per ready process to stdout, then
// sleeps until killed. The children die with it.
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdlib>

#include "Holding.h"

namespace {

void holdAndWait(long mib)
{
    fill(mib);
    sayReady();
    for (;;)
        ::pause();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const long own = std::atol(argv[1]);
    const long children = std::atol(argv[2]);
    const long perChild = std::atol(argv[3]);
    const pid_t parent = ::getpid();
    for (long i = 0; i < children; ++i) {
        const pid_t pid = ::fork();
        if (pid < 0)
            return 1;
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent)
                std::_Exit(0);
            holdAndWait(perChild);
        }
    }
    holdAndWait(own);
}
