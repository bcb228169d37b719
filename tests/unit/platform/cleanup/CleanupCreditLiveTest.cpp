// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/MemoryCleaner.h"
#include "core/MemoryReader.h"
#include "support/HelperProcess.h"

namespace {

constexpr int64_t MiB = int64_t{1} << 20;

// A run on the live system's counters during which a program holding 512 MiB ends.
// The chunks are only counted, never held, so the kernel drops no cache for
// them: whatever the run would claim comes from the program that ended, or
// from the rest of the machine.
TEST(CleanupCreditLive, TakesNoCreditForAProgramThatEndsDuringTheRun)
{
    const char* argv[] = {LUMORA_MEMORY_HOLDER, "512", "0", "0", nullptr};
    HelperProcess program(argv);
    char ready = 0;
    ASSERT_TRUE(program.read(&ready, 1));

    int chunks = 0;
    const MemoryCleaner::System system{
        .read = [] { return MemoryReader::read(); },
        .allocateChunk = [&](double) {
            if (++chunks == 1)
                program.end();
            return chunks <= 32;  // 2 GiB "held", more than the program gave back
        },
        .releaseAll = [] {},
        .seconds = [] { return 0.0; },
        .sleep = [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); },
    };
    const int64_t freed = MemoryCleaner::run(system, [](double) {});

    ASSERT_GE(chunks, 1) << "the run did not start (memory pressure?)";
    EXPECT_LT(freed, 128 * MiB);
}

}  // namespace
