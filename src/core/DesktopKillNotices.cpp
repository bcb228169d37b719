// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DesktopKillNotices.h"

#include <algorithm>

// Passes the counts through unchanged unless the desktop announces unit kills, and then leaves
// only system minus userManager, floored at zero: 5 and 2 leave 3.
OomKills killsLeftToLumora(const OomKills& kills, bool desktopAnnouncesUnitKills)
{
    if (!desktopAnnouncesUnitKills)
        return kills;
    OomKills elsewhere;
    elsewhere.system = std::max<int64_t>(0, kills.system - kills.userManager);
    return elsewhere;
}
