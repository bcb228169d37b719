/*
 * Passes the kills on unchanged, or keeps only system minus userManager, never below zero, when
 * the desktop announces unit kills.
 */
#include "core/DesktopKillNotices.h"

#include <algorithm>

OomKills killsLeftToLumora(const OomKills& kills, bool desktopAnnouncesUnitKills)
{
    if (!desktopAnnouncesUnitKills)
        return kills;
    OomKills elsewhere;
    elsewhere.system = std::max<int64_t>(0, kills.system - kills.userManager);
    return elsewhere;
}
