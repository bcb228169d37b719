// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/AppHistory.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace {

// The applications of one entry in one scan.
struct EntryUsage {
    // A view into the AppUsage it came from, so the entries must not outlive the scan's list.
    std::string_view entry;
    int64_t bytes = 0;
    // Below zero, so an application of 0 bytes still supplies an owner.
    int64_t heaviest = -1;
    ProcessHandle owner;                // of the heaviest of them
    std::vector<ProcessHandle> owners;  // of all of them
};

std::vector<EntryUsage> byEntry(const std::vector<AppUsage>& apps)
{
    std::vector<EntryUsage> entries;
    for (const AppUsage& app : apps) {
        if (app.entry.empty() || app.entry.size() > AppHistory::kMaxEntryBytes)
            continue;
        auto it = std::ranges::find(entries, std::string_view(app.entry), &EntryUsage::entry);
        if (it == entries.end()) {
            it = entries.insert(entries.end(), EntryUsage{});
            it->entry = app.entry;
        }
        it->bytes += app.footprint.bytes;
        it->owners.push_back(app.app);
        if (app.footprint.bytes > it->heaviest) {
            it->heaviest = app.footprint.bytes;
            it->owner = app.app;
        }
    }
    return entries;
}

}  // namespace

void AppHistory::record(double now, const std::vector<AppUsage>& apps)
{
    // Kept as stored: whole seconds, whole KiB.
    now = std::floor(now);
    // A clock set back leaves points dated ahead of it, which would hold every
    // line back until the clock caught up with them.
    trim(now);
    std::vector<EntryUsage> entries = byEntry(apps);
    const size_t kept = std::min(entries.size(), kAppsPerMinute);
    std::ranges::partial_sort(entries, entries.begin() + ptrdiff_t(kept), std::ranges::greater{}, &EntryUsage::bytes);
    entries.resize(kept);

    for (const EntryUsage& usage : entries) {
        auto line = std::ranges::find(lines_, usage.entry, &AppLine::entry);
        if (line == lines_.end()) {
            line = lines_.insert(lines_.end(), AppLine{});
            line->entry = usage.entry;
        }
        if (!line->points.empty() && line->points.back().time >= now)
            continue;
        // A line's first point begins an instance too: whatever came before is unknown.
        const bool newInstance = line->points.empty() || std::ranges::find(usage.owners, line->instance) == usage.owners.end();
        line->points.push_back({now, (usage.bytes + 512) / 1024 * 1024, newInstance});
        line->instance = usage.owner;
    }
    trim(now);
}

void AppHistory::restore(std::vector<AppLine> lines, double now)
{
    lines_.clear();
    std::unordered_set<std::string> seen;
    for (AppLine& line : lines) {
        // The insert comes last, so only usable ids count as seen; of several lines for one entry
        // the first is taken.
        if (line.entry.empty() || line.entry.size() > kMaxEntryBytes || !seen.insert(line.entry).second)
            continue;
        const auto outOfOrder = [](const FootprintPoint& a, const FootprintPoint& b) { return a.time >= b.time; };
        // Equal times count as out of order too, since record() never adds two points at one time.
        if (std::ranges::adjacent_find(line.points, outOfOrder) != line.points.end())
            continue;
        lines_.push_back(std::move(line));
    }
    trim(now);
}

void AppHistory::merge(std::vector<AppLine> theirs, double now)
{
    AppHistory checked;
    // The scratch history's trim also removes emptied lines, so their.points.back() below has a
    // point to read.
    checked.restore(std::move(theirs), now);
    for (AppLine& their : checked.lines_) {
        const auto mine = std::ranges::find(lines_, their.entry, &AppLine::entry);
        if (mine == lines_.end()) {
            lines_.push_back(std::move(their));
            continue;
        }
        std::vector<FootprintPoint> both;
        both.reserve(mine->points.size() + their.points.size());
        // At equal times the merge puts our own point first, and the spacing below then drops
        // theirs.
        std::ranges::merge(mine->points, their.points, std::back_inserter(both), {}, &FootprintPoint::time,
                           &FootprintPoint::time);
        std::vector<FootprintPoint> spaced;
        for (const FootprintPoint& point : both) {
            // The distance is measured from the last point kept, not the last one seen: of 0, 50
            // and 100 seconds, 0 and 100 stay.
            if (spaced.empty() || point.time - spaced.back().time >= kPointSpacing)
                spaced.push_back(point);
        }
        // The next record compares with the process that carried the newest point.
        if (their.points.back().time > mine->points.back().time)
            mine->instance = their.instance;
        // Replaced only now, because the comparison above still reads the old last point.
        mine->points = std::move(spaced);
    }
    trim(now);
}

const AppLine* AppHistory::line(std::string_view entry) const
{
    // The pointer leads into lines_, so it holds only until the next record, restore or merge.
    const auto it = std::ranges::find(lines_, entry, &AppLine::entry);
    return it == lines_.end() ? nullptr : &*it;
}

size_t AppHistory::pointCount() const
{
    size_t count = 0;
    for (const AppLine& line : lines_)
        count += line.points.size();
    return count;
}

void AppHistory::trim(double now)
{
    const double cutoff = now - kSpanSeconds;
    for (AppLine& line : lines_)
        std::erase_if(line.points, [cutoff, now](const FootprintPoint& p) { return p.time < cutoff || p.time > now; });
    keepHeaviestOfEachMinute();
    std::erase_if(lines_, [](const AppLine& line) { return line.points.empty(); });
    if (lines_.size() <= kMaxLines)
        return;
    // The lines seen most recently stay, in their order.
    std::vector<double> lastSeen;
    for (const AppLine& line : lines_)
        lastSeen.push_back(line.points.back().time);
    std::ranges::nth_element(lastSeen, lastSeen.end() - ptrdiff_t(kMaxLines));
    const double oldestKept = *(lastSeen.end() - ptrdiff_t(kMaxLines));
    size_t over = lines_.size() - kMaxLines;
    std::erase_if(lines_, [&](const AppLine& line) {
        if (over > 0 && line.points.back().time < oldestKept) {
            --over;
            return true;
        }
        return false;
    });
    // Lines seen at the same moment as the oldest kept: the first seen go.
    std::erase_if(lines_, [&](const AppLine& line) {
        if (over > 0 && line.points.back().time == oldestKept) {
            --over;
            return true;
        }
        return false;
    });
}

// Each record adds at most kAppsPerMinute points, but lines merged from other
// Lumoras, or read back from an edited store, can crowd a minute with more:
// without this the store would outgrow the bound its reader holds it to.
void AppHistory::keepHeaviestOfEachMinute()
{
    const auto minuteOf = [](const FootprintPoint& p) { return int64_t(std::floor(p.time / 60)); };
    std::unordered_map<int64_t, size_t> perMinute;
    bool crowded = false;
    for (const AppLine& line : lines_) {
        for (const FootprintPoint& p : line.points)
            crowded |= ++perMinute[minuteOf(p)] > kAppsPerMinute;
    }
    if (!crowded)
        return;
    // (minute, bytes, line, point) of every point, heaviest first within a minute.
    std::vector<std::tuple<int64_t, int64_t, size_t, size_t>> points;
    for (size_t l = 0; l < lines_.size(); ++l) {
        for (size_t i = 0; i < lines_[l].points.size(); ++i)
            points.emplace_back(minuteOf(lines_[l].points[i]), -lines_[l].points[i].bytes, l, i);
    }
    std::ranges::sort(points);
    std::vector<std::vector<bool>> dropped(lines_.size());
    for (size_t l = 0; l < lines_.size(); ++l)
        dropped[l].resize(lines_[l].points.size());
    size_t rank = 0;
    for (size_t k = 0; k < points.size(); ++k) {
        rank = k > 0 && std::get<0>(points[k]) == std::get<0>(points[k - 1]) ? rank + 1 : 0;
        if (rank >= kAppsPerMinute)
            dropped[std::get<2>(points[k])][std::get<3>(points[k])] = true;
    }
    for (size_t l = 0; l < lines_.size(); ++l) {
        std::vector<FootprintPoint> kept;
        bool restarted = false;  // a dropped point began an instance: the next kept one does
        for (size_t i = 0; i < lines_[l].points.size(); ++i) {
            FootprintPoint point = lines_[l].points[i];
            if (dropped[l][i]) {
                restarted |= point.newInstance;
                continue;
            }
            point.newInstance |= restarted;
            restarted = false;
            kept.push_back(point);
        }
        lines_[l].points = std::move(kept);
    }
}
