// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/linux/processes/ProcessFiles.h"

namespace {

const std::string kFixtures = LUMORA_PLATFORM_TESTS "/processes/fixtures/smaps_rollup/";
constexpr int64_t KiB = 1024;

std::string fixture(const std::string& name)
{
    std::ifstream in(kFixtures + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Captured on kernel 6.18, except "swapped": this machine has no swap, so its
// Swap and SwapPss lines were set by hand on the with-shmem capture.
TEST(SmapsRollupTest, ShareIsAnonPlusShmemPlusSwapProportionalSets)
{
    const struct {
        const char* file;
        std::optional<int64_t> share;
    } cases[] = {
        {"forked-child", 21901 * KiB},                // 64 MiB shared with a parent and a sibling
        {"with-shmem", (15072 + 8192) * KiB},         // plus an 8 MiB shared-memory mapping
        {"swapped", (15072 + 8192 + 2560) * KiB},     // plus its share of swapped-out pages
        {"no-shmem-no-swappss", 21901 * KiB},         // missing lines count as nothing
        {"kernel-5.4", std::nullopt},                 // no Pss_Anon: no share to be had
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseSmapsRollup(fixture(c.file)), c.share) << c.file;
}

TEST(SmapsRollupTest, DamagedTextGivesNoShare)
{
    for (const char* text : {"", "Pss_Anon:\n", "Pss_Anon: lots kB\n", "Pss_Anon: 12 kB\nSwapPss: -4 kB\n",
                             "Pss_Anon: 99999999999999999999 kB\n", "Pss_Anon: 2000000000000 kB\n"})
        EXPECT_EQ(parseSmapsRollup(text), std::nullopt) << text;
    EXPECT_EQ(parseSmapsRollup("Pss_Anon: 12 kB"), 12 * KiB);  // no final newline
}

}  // namespace
