// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

// Overwrites every word with pseudo-random data that neither zram nor zswap can
// compress. Plain arithmetic and stores with no allocation, so the
// clean-up worker may run it in a child forked from a multi-threaded process.
void fillRandom(uint64_t* words, size_t count, uint64_t seed);
