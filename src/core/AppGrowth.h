// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>

// One minute's reading of an application's footprint. Times are seconds on the
// model's clock; a line of them is ordered oldest first.
struct FootprintPoint {
    double time = 0;
    int64_t bytes = 0;
    bool newInstance = false;  // a different process than the point before carried the application
    bool operator==(const FootprintPoint&) const = default;
};

// Whether an application "keeps growing". Over the window of its last 30
// minutes (now - 30 min, now], all of these hold:
// - coverage: at least 15 points, the first within 5 minutes of the window's
//   start and the last within 3 minutes of now, so a gap is not read as a trend;
// - one instance: no point in the window began a new instance, so a restart
//   and the start-up climb after it are never growth;
// - a steady trend: the least-squares line through the points rises, with
//   R^2 >= 0.8. A garbage collector's sawtooth and noise scatter about any
//   line (low R^2); a single step fits a line at most R^2 = 0.75;
// - size: the line rises from its value at the first point to its value at
//   the last by at least 500 MB and by at least 25 % of the first value;
// - spread out: no rise between two neighbouring points is more than half of
//   that, so one step up on top of a slow drift is not growth either.
namespace AppGrowth {

inline constexpr double kWindowSeconds = 30 * 60;
inline constexpr int kMinPoints = 15;
inline constexpr double kStartSlackSeconds = 5 * 60;
inline constexpr double kEndSlackSeconds = 3 * 60;
inline constexpr double kMinFit = 0.8;
inline constexpr int64_t kMinRiseBytes = int64_t(500) << 20;
inline constexpr double kMinRiseShare = 0.25;
inline constexpr double kMaxStepShare = 0.5;

// How much the line rose over the window when the application keeps growing.
struct Growth {
    int64_t bytes = 0;   // rise of the fitted line between the window's first and last points
    double seconds = 0;  // between those points
    bool operator==(const Growth&) const = default;
};

std::optional<Growth> keepsGrowing(std::span<const FootprintPoint> line, double now);

// The application's change over the last hour, as its detail's verdict reads:
// "Grew 1.4 GB in the last hour", "Steady", "Shrank 300 MB in the last hour".
// It compares the last point with the first of the hour, or with the first
// since the last new instance when one began within the hour: the figure
// before belongs to another process. A change below 64 MB, or below 5 % of
// the larger of the two values, is steady.
struct HourChange {
    enum class Kind { unknown, steady, grew, shrank };
    Kind kind = Kind::unknown;  // unknown: fewer than two points in the hour
    int64_t bytes = 0;          // last minus first: positive when it grew
    double seconds = 0;         // between the two points, at most an hour
    bool operator==(const HourChange&) const = default;
};

inline constexpr double kHourSeconds = 60 * 60;
inline constexpr int64_t kSteadyBytes = int64_t(64) << 20;
inline constexpr double kSteadyShare = 0.05;

HourChange hourChange(std::span<const FootprintPoint> line, double now);

}  // namespace AppGrowth
