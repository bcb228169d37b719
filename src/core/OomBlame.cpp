// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/OomBlame.h"

#include <algorithm>

namespace {

// One report for several named units: their name when they all agree.
std::string oneName(const std::vector<std::string>& names)
{
    // Callers pass at least one name, since front() is undefined on an empty list. The names "A"
    // and "A" give "A", while "A" and "B" give an empty string.
    const bool same = std::ranges::all_of(names, [&](const std::string& name) { return name == names.front(); });
    return same ? names.front() : std::string();
}

std::vector<std::string> namesOf(const std::vector<OomKills::Unit>& units)
{
    std::vector<std::string> names;
    for (const OomKills::Unit& unit : units)
        names.push_back(unit.name);
    return names;
}

std::string quoted(const std::string& name)
{
    return name.empty() ? "an application no desktop entry names" : '"' + name + '"';
}

std::string listed(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + quoted(name);
    return text;
}

// What the tick's counters say, for the log; empty when none rose.
std::string countedText(const OomKills& kills)
{
    // Text is still empty here when no counter rose, which tells the later part whether it needs
    // the "; " separator.
    std::string text;
    if (kills.system > 0 || kills.userManager > 0) {
        text = "kills counted: " + std::to_string(kills.system) + " on the machine, "
            + std::to_string(kills.userManager) + " under the user's service manager";
        for (const OomKills::Unit& unit : kills.units)
            text += ", " + std::to_string(unit.kills) + " in the unit of " + quoted(unit.name);
    }
    if (!kills.unitsEnded.empty())
        text += (text.empty() ? "" : "; ") + std::string("the service manager ended for lack of memory: ")
            + listed(kills.unitsEnded);
    return text;
}

}  // namespace

std::optional<std::string> OomBlame::onTick(double now, const OomKills& kills, const ScannedApps& latest)
{
    // The three counts nest: the units' kills lie within the user manager's, and those within the
    // machine's. With system 3, userManager 2 and one unit kill, userUnnamed is 1 and elsewhere is
    // 1. The clamps keep counts that do not nest, such as 2 unit kills against 1 for the manager,
    // from going negative.
    int64_t unitKills = 0;
    for (const OomKills::Unit& unit : kills.units)
        unitKills += unit.kills;
    const int64_t userUnnamed = std::max<int64_t>(0, kills.userManager - unitKills);
    const int64_t elsewhere = std::max<int64_t>(0, kills.system - std::max(kills.userManager, unitKills));

    reasons_.clear();
    if (std::string counted = countedText(kills); !counted.empty())
        reasons_.push_back(std::move(counted));
    if (userUnnamed > 0 || elsewhere > 0) {
        // A kill already waiting keeps its own lists and start time, so a further kill does not
        // prolong the wait. It can only turn the user flag on, never off.
        if (!pending_)
            pending_ = pendingFrom(now, latest);
        pending_->user = pending_->user || userUnnamed > 0;
    }

    std::erase_if(kernelReports_, [&](const auto& report) { return now - report.first > kManagerEchoSeconds; });
    std::optional<std::string> kernelReport;
    std::vector<std::string> ended = kills.unitsEnded;
    // Unit counters are the strongest evidence and are taken first. A pending kill stays pending
    // through this branch and is looked at again on a tick without unit counts.
    if (!kills.units.empty()) {
        kernelReport = oneName(namesOf(kills.units));
        reasons_.push_back("named by the application units that counted the kills: " + quoted(*kernelReport));
        // Each unit's name is remembered separately, even when the report is "an application":
        // after kills in A and B, the manager's later word on either one is still recognized as a
        // repeat.
        for (std::string& name : namesOf(kills.units))
            kernelReports_.emplace_back(now, std::move(name));
    } else if (pending_ && !ended.empty()) {
        kernelReport = oneName(ended);  // the unit the kernel's kill ended
        reasons_.push_back("named by the unit the service manager ended after the kill: " + quoted(*kernelReport));
        // The ended units have now explained the pending kill. Clearing them keeps the steps below
        // from treating the same units as separate kills by systemd-oomd.
        pending_.reset();
        ended.clear();
    } else if (pending_) {
        kernelReport = resolve(now, latest);
    }
    // Unit kills were recorded above under their own names. This records the other two outcomes,
    // with an empty name when nothing was named.
    if (kernelReport && kills.units.empty())
        kernelReports_.emplace_back(now, *kernelReport);
    // The manager's word on a unit whose kill the kernel counted shortly before
    // repeats that kill; after one that named nothing, any word may be its.
    std::erase_if(ended, [&](const std::string& name) {
        const bool echo = std::ranges::any_of(kernelReports_, [&](const auto& report) {
            return report.second == name || report.second.empty();
        });
        if (echo)
            reasons_.push_back("the service manager ending " + quoted(name)
                               + " follows a kernel kill already reported: no second report");
        return echo;
    });
    std::optional<std::string> report = kernelReport;
    if (!ended.empty()) {
        reasons_.push_back("named by the service manager's result for lack of memory (systemd-oomd): "
                           + listed(ended));
        // A tick makes one report at most. Names equal to the kernel's were dropped above as
        // repeats, so a kernel kill in A together with the manager ending B disagree and give "an
        // application".
        if (kernelReport)
            ended.push_back(*kernelReport);
        report = oneName(ended);
    }
    // An empty string is still a report to make; only nullopt means that there is none.
    if (report && report->empty())
        reasons_.push_back("reported as \"an application\": the evidence names no one application");
    // This has to come last: pendingFrom() needs the scan of the tick before. Replaced earlier,
    // both of its lists would be the latest scan, and a victim already missing from that scan
    // could not be found.
    previous_ = latest;
    return report;
}

// Freshness is judged by the latest scan alone. With a scan at 100, a kill counted at 106 is fresh
// and one at 107 is not; before the first scan nothing is.
OomBlame::Pending OomBlame::pendingFrom(double now, const ScannedApps& latest) const
{
    // The scan of this tick may have walked after the kill, or be the first
    // to list its victim: both lists count.
    Pending pending{{}, now, false, latest.scannedAt >= 0 && now - latest.scannedAt <= kFreshSeconds};
    // An application in both scans is added twice; vanished() counts it once.
    for (const ScannedApps* list : {&previous_, &latest}) {
        for (const AppUsage& app : list->apps)
            pending.before.push_back({app, list->scannedAt});
    }
    return pending;
}

// Needs pending_ to be set. Nullopt has two meanings: the kill is still waiting and pending_ stays
// set, or it was settled as not worth a report and pending_ is cleared.
std::optional<std::string> OomBlame::resolve(double now, const ScannedApps& latest)
{
    const Pending& pending = *pending_;
    std::optional<std::string> report;
    const std::vector<const AppUsage*> gone = vanished(pending.before, latest);
    // Only a count of the user's own kills ties a vanished application to a
    // kill: the machine's count rises for anyone's, and an application the
    // user closed in those seconds vanishes all the same.
    if (!gone.empty()) {
        // A name needs all three conditions; if one fails, the vanished applications still lead to
        // a report, but an unnamed one.
        report = pending.user && gone.size() == 1 && pending.fresh ? gone.front()->name : std::string();
        std::vector<std::string> names;
        for (const AppUsage* app : gone)
            names.push_back(app->name);
        reasons_.push_back("vanished since the kill: " + listed(names)
                           + (!pending.user ? "; only the machine counted the kill, which may be anyone's"
                              : gone.size() > 1 ? "; more than one"
                              : !pending.fresh ? "; the list before the kill was not recent"
                                               : "; the user's service manager counted the kill: named"));
    } else if (now - pending.seenAt < kPatienceSeconds) {
        // Logged only on the tick that first saw the kill, so the wait does not repeat the line on
        // each tick. A kill seen at 100 waits through 109.9 and is settled at 110.
        if (now == pending.seenAt)
            reasons_.push_back("waiting for a scan to show what the kill ended");
        return std::nullopt;
    } else if (pending.user) {
        reasons_.push_back("the kill under the user's service manager ended no listed application");
        report = std::string();
    } else {
        reasons_.push_back("the kill counted elsewhere ended none of the user's applications: not reported");
    }
    // Cleared only after the last use of pending and gone, which both refer to data inside
    // pending_. The report holds its own copy of the name.
    pending_.reset();
    return report;
}

// The returned pointers lead into `before`, so they last only as long as that list.
std::vector<const AppUsage*> OomBlame::vanished(const std::vector<Listed>& before, const ScannedApps& after) const
{
    // The caller says how to get the handle, because one searched list holds applications and the
    // other pointers to them.
    const auto listedIn = [](const auto& apps, const ProcessHandle& handle, auto handleOf) {
        return std::ranges::any_of(apps, [&](const auto& entry) { return handleOf(entry) == handle; });
    };
    std::vector<const AppUsage*> gone;
    for (const Listed& listed : before) {
        const ProcessHandle& handle = listed.app.app;
        // Only a scan later than the one that listed an application can show it missing, so
        // entries of the scan being compared are passed over until a newer one arrives.
        if (after.scannedAt <= listed.scannedAt || listedIn(after.apps, handle, [](const AppUsage& a) { return a.app; }))
            continue;
        const bool counted = listedIn(gone, handle, [](const AppUsage* a) { return a->app; });
        // Missing from the list is not enough, since a running application can drop off it. The
        // process itself must be gone too.
        if (!counted && !alive_(handle))
            gone.push_back(&listed.app);
    }
    return gone;
}
