// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/GrowthWarning.h"

#include <algorithm>
#include <cmath>

namespace {

// A clock set back counts as time passed: a warning is never held back for good.
bool holdsBack(double warnedAt, double now)
{
    return std::abs(now - warnedAt) < GrowthWarning::kSpacingSeconds;
}

}  // namespace

std::optional<std::string> GrowthWarning::due(double now, MemorySnapshot::Health health,
                                              const std::vector<Candidate>& growing)
{
    if (health == MemorySnapshot::Health::good)
        return std::nullopt;
    const Candidate* chosen = nullptr;
    for (const Candidate& candidate : growing) {
        const auto last = lastWarned_.find(candidate.entry);
        if (last != lastWarned_.end() && holdsBack(last->second, now))
            continue;
        if (!chosen || candidate.grewBytes > chosen->grewBytes)
            chosen = &candidate;
    }
    if (!chosen)
        return std::nullopt;
    lastWarned_[chosen->entry] = now;
    forgetOld(now);
    return chosen->entry;
}

void GrowthWarning::merge(const Warned& other, double now)
{
    for (const auto& [entry, time] : other) {
        const auto [it, added] = lastWarned_.emplace(entry, time);
        if (!added)
            it->second = std::max(it->second, time);
    }
    forgetOld(now);
}

void GrowthWarning::forgetOld(double now)
{
    std::erase_if(lastWarned_, [now](const auto& warned) { return !holdsBack(warned.second, now); });
    if (lastWarned_.size() <= kMaxRecords)
        return;
    // The latest first; of equal times the lower id, so two Lumoras keep the same ones.
    std::vector<std::pair<std::string, double>> byTime(lastWarned_.begin(), lastWarned_.end());
    const auto later = [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    };
    std::partial_sort(byTime.begin(), byTime.begin() + kMaxRecords, byTime.end(), later);
    byTime.resize(kMaxRecords);
    lastWarned_ = Warned(byTime.begin(), byTime.end());
}
