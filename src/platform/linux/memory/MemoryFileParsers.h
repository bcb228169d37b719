// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

#include "core/MemoryCounters.h"

// Line parsers for the files a memory reading comes from. Each takes one line
// without its newline; a line that does not have the expected shape changes
// nothing. No allocation.

// "Key:   value kB" of /proc/meminfo into the counter it maps to.
void parseMeminfoLine(std::string_view line, MemoryCounters& counters);

// "some avg10=… avg60=…" or "full avg10=…" of /proc/pressure/memory.
void parsePressureLine(std::string_view line, MemoryCounters& counters);

// Bytes used by the swap area on this line of /proc/swaps; 0 for the header,
// a zram device (its pages sit in RAM) or a malformed line.
int64_t diskSwapUsedOf(std::string_view line);

// mem_used_total of a zram device from its mm_stat line; 0 when malformed.
int64_t zramMemUsedOf(std::string_view line);
