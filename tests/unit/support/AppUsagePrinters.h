// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>

#include "core/AppUsage.h"

// Readable failure messages for the scanner's records.
inline void PrintTo(const Footprint& f, std::ostream* os)
{
    *os << "{bytes " << f.bytes << ", count " << f.count << ", pids";
    for (const ProcessHandle& h : f.processes)
        *os << ' ' << h.pid;
    *os << "}";
}

inline void PrintTo(const ProcessHandle& h, std::ostream* os)
{
    *os << "{pid " << h.pid << ", start " << h.startTime << ", uid " << h.uid << "}";
}
