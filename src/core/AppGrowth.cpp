// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/AppGrowth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace AppGrowth {

namespace {

// The points with now - span < time <= now.
std::span<const FootprintPoint> within(std::span<const FootprintPoint> line, double now, double span)
{
    // Both searches rely on the line being ordered oldest first. The result is a view into the
    // caller's points, empty when none fall in the window.
    const auto first = std::ranges::find_if(line, [&](const FootprintPoint& p) { return p.time > now - span; });
    const auto end = std::ranges::find_if(first, line.end(), [&](const FootprintPoint& p) { return p.time > now; });
    return {first, end};
}

// A line held as its slope and the mean point it passes through, so at() takes times on the same
// clock as the points.
struct Fit {
    double slope = 0;     // bytes per second
    double rSquared = 0;  // 0 when the points do not vary
    double meanX = 0;
    double meanY = 0;
    double at(double x) const { return meanY + slope * (x - meanX); }
};

// Least squares on times relative to the first point, so large clock values
// lose no precision.
Fit fitLine(std::span<const FootprintPoint> points)
{
    // Needs at least one point; keepsGrowing's kMinPoints check comes first and ensures it.
    const double t0 = points.front().time;
    const double n = double(points.size());
    Fit fit;
    for (const FootprintPoint& p : points) {
        fit.meanX += (p.time - t0) / n;
        fit.meanY += double(p.bytes) / n;
    }
    double sxx = 0, syy = 0, sxy = 0;
    for (const FootprintPoint& p : points) {
        const double dx = p.time - t0 - fit.meanX;
        const double dy = double(p.bytes) - fit.meanY;
        sxx += dx * dx;
        syy += dy * dy;
        sxy += dx * dy;
    }
    // Equal times or equal sizes would divide by zero. Slope and R^2 then stay 0, which
    // keepsGrowing turns down.
    if (sxx > 0 && syy > 0) {
        fit.slope = sxy / sxx;
        fit.rSquared = sxy * sxy / (sxx * syy);
    }
    fit.meanX += t0;
    return fit;
}

}  // namespace

std::optional<Growth> keepsGrowing(std::span<const FootprintPoint> line, double now)
{
    const auto points = within(line, now, kWindowSeconds);
    if (std::ssize(points) < kMinPoints)
        return std::nullopt;
    const double first = points.front().time;
    const double last = points.back().time;
    // With now = 3600 the window opens at 1800: the first point must be at 2100 or earlier, the
    // last at 3420 or later.
    if (first > now - kWindowSeconds + kStartSlackSeconds || last < now - kEndSlackSeconds)
        return std::nullopt;
    if (std::ranges::any_of(points, &FootprintPoint::newInstance))
        return std::nullopt;

    const Fit fit = fitLine(points);
    const double rise = fit.at(last) - fit.at(first);
    if (fit.slope <= 0 || fit.rSquared < kMinFit)
        return std::nullopt;
    // The larger limit decides: a line starting at 1000 MB must rise 500 MB, one starting at 4000
    // MB must rise 1000 MB.
    if (rise < double(kMinRiseBytes) || rise < kMinRiseShare * fit.at(first))
        return std::nullopt;
    // Steps are measured on the raw points, against the fitted rise. Falls are negative and pass.
    for (size_t i = 1; i < points.size(); ++i) {
        if (double(points[i].bytes - points[i - 1].bytes) > kMaxStepShare * rise)
            return std::nullopt;
    }
    return Growth{int64_t(std::llround(rise)), last - first};
}

HourChange hourChange(std::span<const FootprintPoint> line, double now)
{
    auto points = within(line, now, kHourSeconds);
    // Searching backwards finds the latest restart. base() lies one past it, so std::prev keeps
    // the restart's own point as the new first.
    const auto restart = std::ranges::find_if(points.rbegin(), points.rend(), &FootprintPoint::newInstance);
    if (restart != points.rend())
        points = {std::prev(restart.base()), points.end()};
    if (points.size() < 2)
        return {};

    const FootprintPoint& from = points.front();
    const FootprintPoint& to = points.back();
    HourChange change;
    change.bytes = to.bytes - from.bytes;
    change.seconds = to.time - from.time;
    const double larger = double(std::max(from.bytes, to.bytes));
    const double size = std::abs(double(change.bytes));
    // From 2000 MB to 2080 MB is steady: 80 MB passes the first limit but not 5 % of 2080, which
    // is 104.
    if (size < double(kSteadyBytes) || size < kSteadyShare * larger)
        change.kind = HourChange::Kind::steady;
    else
        change.kind = change.bytes > 0 ? HourChange::Kind::grew : HourChange::Kind::shrank;
    return change;
}

}  // namespace AppGrowth
