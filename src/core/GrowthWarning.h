// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/MemorySnapshot.h"

// Decides when to say that an application keeps growing: only while memory
// health is not good, and at most once per application (by desktop-entry id)
// in six hours. Times are seconds on the model's clock, which is the wall
// clock, so a record kept across a restart still counts.
class GrowthWarning {
public:
    static constexpr double kSpacingSeconds = 6 * 60 * 60;
    // Warnings come at most once a minute, so six hours hold at most 360;
    // beyond this many the earliest are forgotten.
    static constexpr size_t kMaxRecords = 400;

    // When each application was last warned about, by desktop-entry id.
    using Warned = std::unordered_map<std::string, double>;

    struct Candidate {
        std::string entry;
        int64_t grewBytes = 0;  // in the last hour
    };

    // The application to warn about now: of the growing ones not warned about
    // within six hours, the one that grew most. Nothing when none is due.
    std::optional<std::string> due(double now, MemorySnapshot::Health health, const std::vector<Candidate>& growing);

    // The warnings that still hold one back, at most kMaxRecords of them.
    const Warned& warned() const { return lastWarned_; }
    // Takes in warnings recorded elsewhere (an earlier run, another Lumora on
    // this home): of two times for one application the later counts. Then
    // forgets those that hold nothing back any more.
    void merge(const Warned& other, double now);

private:
    void forgetOld(double now);

    Warned lastWarned_;
};
