// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/DesktopKillNotices.h"

namespace {

// Runs a table of counted kills through `killsLeftToLumora` and compares what remains for Lumora
// to tell. When the desktop announces nothing, the counts come back unchanged; when it does, just
// the kills outside the user's manager remain.
struct Case {
    const char* what;
    OomKills counted;
    bool desktopAnnounces;
    OomKills leftToLumora;
};

class DesktopKillNoticesTest : public testing::TestWithParam<Case> {};

TEST_P(DesktopKillNoticesTest, LeavesToTheDesktopWhatItAnnounces)
{
    const Case& c = GetParam();
    const OomKills left = killsLeftToLumora(c.counted, c.desktopAnnounces);
    EXPECT_EQ(left, c.leftToLumora) << c.what << ": " << left.system << " system, " << left.userManager
                                    << " under the user's manager, " << left.units.size() << " units, "
                                    << left.unitsEnded.size() << " units ended";
}

// The first number includes the second: {1, 1} is one kill, seen both system-wide and under the
// user's manager.
const OomKills kernelKillInAppUnit{1, 1, {{"Web Browser", 1}}};
const OomKills unitEndedByOomd{0, 0, {}, {"Web Browser"}};
const OomKills kernelKillThenUnitStopped{1, 1, {{"Editor", 1}}, {"Editor"}};
const OomKills killElsewhere{1, 0, {}};

// With desktop notices on, the result is the first count less the second, and both unit lists are
// emptied: 3 and 1 leave 2. For 1 and 2 the difference would be negative, and the expected result
// is empty.
INSTANTIATE_TEST_SUITE_P(Kills, DesktopKillNoticesTest, testing::Values(
    Case{"a kernel kill in an app unit, no desktop notices", kernelKillInAppUnit, false, kernelKillInAppUnit},
    Case{"a unit systemd-oomd ended, no desktop notices", unitEndedByOomd, false, unitEndedByOomd},
    Case{"a kernel kill in an app unit: the manager stops it, GNOME says so", kernelKillInAppUnit, true, {}},
    Case{"a unit systemd-oomd ended: GNOME says so", unitEndedByOomd, true, {}},
    Case{"the kernel's kill and the manager's word on it: GNOME says so", kernelKillThenUnitStopped, true, {}},
    Case{"a kill outside the user's manager is Lumora's to tell", killElsewhere, true, killElsewhere},
    Case{"kills on both sides: those elsewhere stay", OomKills{3, 1, {{"Editor", 1}}, {"Editor", "Web Browser"}},
         true, OomKills{2, 0, {}}},
    Case{"more counted under the manager than anywhere (read apart): none elsewhere", OomKills{1, 2, {}}, true,
         {}}));

}  // namespace
