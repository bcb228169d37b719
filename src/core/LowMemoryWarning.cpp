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
    criticalTicks_ = health == Health::critical ? criticalTicks_ + 1 : 0;

    if (!armed_ || criticalTicks_ < kCriticalTicks)
        return false;
    if (lastWarning_ && now - *lastWarning_ < kSpacingSeconds)
        return false;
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
