// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Holds a known amount of memory for the live scan test.
// Usage: memory_holder <own MiB> <children> <MiB per child>
// Starts the children first (so they share none of its memory), makes every
// process's memory resident, writes one byte per ready process to stdout, then
// sleeps until killed. The children die with it.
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
    forkChildren(children, [&] { holdAndWait(perChild); });
    holdAndWait(own);
}
