// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the holder programs of the live tests share: filling memory so it is
// resident, and telling the test one process is ready.
#include <sys/mman.h>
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
