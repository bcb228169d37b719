// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LowMemoryWarning.h"

// Turns a stream of health readings into rare warnings, and picks the application such a warning
// names. onTick() counts critical ticks in a row and lets a warning out only while armed and far
// enough from the last one; warning disarms it, and a long enough good spell arms it again.
// appToName() keeps no state and works in one pass over the list.
bool LowMemoryWarning::onTick(double now, MemorySnapshot::Health health)
{
    using Health = MemorySnapshot::Health;
    if (health == Health::good) {
        if (!goodSince_)
            goodSince_ = now;
        if (now - *goodSince_ >= kCalmSeconds)
            armed_ = true;
    } else {
        // A tight tick breaks the calm just as a critical one does, so the minute starts over at
        // the next good tick.
        goodSince_.reset();
    }
    criticalTicks_ = health == Health::critical ? criticalTicks_ + 1 : 0;

    reason_.clear();
    if (criticalTicks_ < kCriticalTicks)
        return false;
    // A warning held back is said once a spell, on the tick it would have come.
    const bool spellStarts = criticalTicks_ == kCriticalTicks;
    if (!armed_) {
        if (spellStarts)
            reason_ = "almost out of memory again: held back until health has been good for a minute";
        return false;
    }
    // Holding back here leaves armed_ set, so a spell that outlasts the spacing still warns: with
    // the last warning at 0 and a spell from 590, the first critical tick at 600 or later returns
    // true.
    if (lastWarning_ && now - *lastWarning_ < kSpacingSeconds) {
        if (spellStarts)
            reason_ = "almost out of memory: held back, the latest warning was "
                + std::to_string(int64_t(now - *lastWarning_)) + " s ago (one in ten minutes at most)";
        return false;
    }
    reason_ = "almost out of memory on " + std::to_string(criticalTicks_) + " ticks in a row: warning";
    armed_ = false;
    lastWarning_ = now;
    return true;
}

// The result points into `apps`, so it holds only while that vector lives unchanged.
NamedApp appToName(const std::vector<AppUsage>& apps, int32_t ownPid,
                   const std::unordered_map<std::string, int64_t>& grewLastHour)
{
    NamedApp heaviest{nullptr, NamedApp::Rule::heaviest};
    NamedApp grown{nullptr, NamedApp::Rule::grewMost};
    int64_t grewMost = 0;
    for (const AppUsage& app : apps) {
        if (app.id == ownPid)
            continue;
        if (!heaviest.app || app.footprint.bytes > heaviest.app->footprint.bytes)
            heaviest.app = &app;
        const auto grew = grewLastHour.find(app.entry);
        if (grew == grewLastHour.end() || grew->second <= 0)
            continue;
        // Owners sharing an entry share its growth: the heaviest of them stands for it.
        if (!grown.app || grew->second > grewMost
            || (grew->second == grewMost && app.footprint.bytes > grown.app->footprint.bytes)) {
            grown.app = &app;
            grewMost = grew->second;
        }
    }
    return grown.app ? grown : heaviest;
}
