// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/AppGrowth.h"
#include "core/AppUsage.h"

// One application's footprint over time, under its desktop-entry id, so a
// restarted application continues its line (its first point after the restart
// is marked as a new instance).
struct AppLine {
    std::string entry;
    ProcessHandle instance;  // the owner process that carried the last point
    std::vector<FootprintPoint> points;  // oldest first, at most one a minute
    bool operator==(const AppLine&) const = default;
};

// Every application's line for the last 24 hours, bounded however many
// applications come and go and however many Lumoras merge into one store: no
// minute holds more than kAppsPerMinute points (the heaviest applications), so
// the lines hold at most 24 × 60 × 20 points together, and at most kMaxLines
// lines are kept (the ones seen longest ago go first). Entry ids longer than kMaxEntryBytes are not recorded. Stored
// compactly (see AppHistoryCodec), this stays well under 1 MiB.
class AppHistory {
public:
    static constexpr size_t kAppsPerMinute = 20;
    static constexpr double kSpanSeconds = 24 * 60 * 60;
    static constexpr size_t kMaxLines = 400;
    static constexpr size_t kMaxEntryBytes = 255;
    static constexpr double kPointSpacing = 60;  // seconds between a line's points when merged

    // One point at `now` for each of the kAppsPerMinute heaviest entries among
    // `apps`; applications sharing an entry add up. Times are kept in whole
    // seconds and footprints in whole KiB, as they are stored. Then trims to 24 hours and
    // to kMaxLines. A `now` equal to a line's last point adds nothing to it; points
    // dated after `now` (a clock set back) are dropped first.
    void record(double now, const std::vector<AppUsage>& apps);

    // Takes lines read back from the store, keeping only what record() could
    // have made: known entries once, points in time order within the 24 hours
    // up to `now`, the heaviest kAppsPerMinute points of each minute, the
    // newest kMaxLines lines.
    void restore(std::vector<AppLine> lines, double now);

    // Adds the lines another Lumora sharing the store recorded, checked as
    // restore() checks them: an entry only they hold joins, an entry both
    // hold gets both sets of points in time order, of two closer than
    // kPointSpacing the earlier. Then trims as record() does.
    void merge(std::vector<AppLine> theirs, double now);

    const std::vector<AppLine>& lines() const { return lines_; }
    // Nothing when the entry has no line.
    const AppLine* line(std::string_view entry) const;
    size_t pointCount() const;

private:
    void trim(double now);
    void keepHeaviestOfEachMinute();

    std::vector<AppLine> lines_;  // in the order they were first seen
};
