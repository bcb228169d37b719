#include "core/OomBlame.h"

#include <algorithm>

namespace {

// One report for several named units: their name when they all agree.
std::string oneName(const std::vector<OomKills::Unit>& units)
{
    const std::string& first = units.front().name;
    const bool same = std::ranges::all_of(units, [&](const OomKills::Unit& unit) { return unit.name == first; });
    return same ? first : std::string();
}

}  // namespace

std::optional<std::string> OomBlame::onTick(double now, const OomKills& kills, const ScannedApps& latest)
{
    int64_t unitKills = 0;
    for (const OomKills::Unit& unit : kills.units)
        unitKills += unit.kills;
    const int64_t userUnnamed = std::max<int64_t>(0, kills.userManager - unitKills);
    const int64_t elsewhere = std::max<int64_t>(0, kills.system - std::max(kills.userManager, unitKills));

    if (userUnnamed > 0 || elsewhere > 0) {
        if (!pending_) {
            const bool fresh = previous_.scannedAt >= 0 && previousTick_ - previous_.scannedAt <= kFreshSeconds;
            pending_ = Pending{previous_, now, false, fresh};
        }
        pending_->user = pending_->user || userUnnamed > 0;
    }

    std::optional<std::string> report;
    if (!kills.units.empty())
        report = oneName(kills.units);
    else if (pending_)
        report = resolve(now, latest);
    previous_ = latest;
    previousTick_ = now;
    return report;
}

std::optional<std::string> OomBlame::resolve(double now, const ScannedApps& latest)
{
    const Pending& pending = *pending_;
    std::optional<std::string> report;
    const std::vector<const AppUsage*> gone = vanished(pending.before, latest);
    if (!gone.empty())
        report = gone.size() == 1 && pending.fresh ? gone.front()->name : std::string();
    else if (now - pending.seenAt < kPatienceSeconds)
        return std::nullopt;
    else if (pending.user)
        report = std::string();
    pending_.reset();
    return report;
}

std::vector<const AppUsage*> OomBlame::vanished(const ScannedApps& before, const ScannedApps& after) const
{
    std::vector<const AppUsage*> gone;
    if (after.scannedAt <= before.scannedAt)
        return gone;
    for (const AppUsage& app : before.apps) {
        const bool listed = std::ranges::any_of(after.apps, [&](const AppUsage& other) { return other.app == app.app; });
        if (!listed && !alive_(app.app))
            gone.push_back(&app);
    }
    return gone;
}
