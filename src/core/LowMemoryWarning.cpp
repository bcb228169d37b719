/*
 * Turns a stream of health readings into rare warnings. Each tick first updates the calm timer and
 * the count of critical ticks in a row, then passes three gates in order: the length of the spell,
 * the re-arming by calm, and the spacing since the latest warning. All of this state carries over
 * between ticks.
 */
#include "core/LowMemoryWarning.h"

bool LowMemoryWarning::onTick(double now, MemorySnapshot::Health health)
{
    using Health = MemorySnapshot::Health;
    if (health == Health::good) {
        if (!goodSince_)
            goodSince_ = now;
        if (now - *goodSince_ >= kCalmSeconds)
            armed_ = true;
    } else {
        goodSince_.reset();
    }
    // A tight tick ends the spell as well: critical, tight, critical never counts to two.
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
    // A held warning stays armed, so a spell that outlasts the ten minutes warns on its first tick
    // past them.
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

const AppUsage* heaviestApp(const std::vector<AppUsage>& apps, int32_t ownPid)
{
    const AppUsage* heaviest = nullptr;
    for (const AppUsage& app : apps) {
        if (app.id != ownPid && (!heaviest || app.footprint.bytes > heaviest->footprint.bytes))
            heaviest = &app;
    }
    return heaviest;
}
