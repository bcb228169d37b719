// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/GrowthWarning.h"

#include <cmath>

std::optional<std::string> GrowthWarning::due(double now, MemorySnapshot::Health health,
                                              const std::vector<Candidate>& growing)
{
    if (health == MemorySnapshot::Health::good)
        return std::nullopt;
    const Candidate* chosen = nullptr;
    for (const Candidate& candidate : growing) {
        const auto last = lastWarned_.find(candidate.entry);
        // A clock set back counts as time passed: a warning is never held back for good.
        if (last != lastWarned_.end() && std::abs(now - last->second) < kSpacingSeconds)
            continue;
        if (!chosen || candidate.grewBytes > chosen->grewBytes)
            chosen = &candidate;
    }
    if (!chosen)
        return std::nullopt;
    lastWarned_[chosen->entry] = now;
    return chosen->entry;
}
