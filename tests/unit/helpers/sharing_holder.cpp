// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Holds memory that its processes share, as a browser's zygote and its
// children do, for the live share tests.
// Usage: sharing_holder <MiB> <children> <MiB per growth>
// Fills <MiB>, then forks <children> that never write to it (their pages stay
// shared copy-on-write), writes one byte per ready process to stdout, and
// waits. Each byte read from stdin makes the first process fill <MiB per
// growth> more, of its own, and write one byte when done; at the end of stdin
// it exits, and the children die with it.
#include <unistd.h>

#include <cstdlib>

#include "Holding.h"

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const long children = std::atol(argv[2]);
    const long growth = std::atol(argv[3]);
    fill(std::atol(argv[1]));
    forkChildren(children, [] {
        sayReady();
        for (;;)
            ::pause();
    });
    sayReady();
    char command;
    while (::read(STDIN_FILENO, &command, 1) == 1) {
        fill(growth);
        sayReady();
    }
    return 0;
}
