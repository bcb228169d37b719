// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/MemorySnapshot.h"

// Decides when to say that an application keeps growing: only while memory
// health is not good, and at most once per application (by desktop-entry id)
// in six hours. Times are seconds on the model's clock.
class GrowthWarning {
public:
    static constexpr double kSpacingSeconds = 6 * 60 * 60;

    struct Candidate {
        std::string entry;
        int64_t grewBytes = 0;  // in the last hour
    };

    // The application to warn about now: of the growing ones not warned about
    // within six hours, the one that grew most. Nothing when none is due.
    std::optional<std::string> due(double now, MemorySnapshot::Health health, const std::vector<Candidate>& growing);

private:
    std::unordered_map<std::string, double> lastWarned_;
};
