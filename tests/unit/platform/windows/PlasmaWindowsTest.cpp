// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/linux/windows/PlasmaWindows.h"

namespace {

TEST(PlasmaWindowsTest, WindowsBelongToARowByPid)
{
    const std::vector<PlasmaWindowInfo> windows{
        {100, false, false},
        {200, false, false},
        {0, false, false},    // no pid said yet: nobody's
        {100, false, true},   // unmapped: gone
        {42, false, false},   // Lumora's own
        {300, true, false},
        {100, false, false},
    };
    struct Case { std::vector<int32_t> pids; std::vector<size_t> found; };
    const Case cases[] = {
        {{100}, {0, 6}},
        {{100, 300}, {0, 5, 6}},
        {{42}, {}},            // never Lumora, even if a row claims it
        {{0}, {}},
        {{-1, 400}, {}},
        {{}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(windowsOfPids(windows, c.pids, 42), c.found) << ::testing::PrintToString(c.pids);
}

}  // namespace
