// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/AppUsage.h"
#include "core/MemorySnapshot.h"

// Decides when to warn that memory is almost out: once health has read
// critical on two ticks in a row; then not again until health has been good
// for a minute, and never twice within ten minutes. Times are seconds on the
// model's clock.
class LowMemoryWarning {
public:
    static constexpr int kCriticalTicks = 2;
    static constexpr double kCalmSeconds = 60;
    static constexpr double kSpacingSeconds = 600;

    // One tick's health; true when a warning is due now.
    bool onTick(double now, MemorySnapshot::Health health);

    // Why the latest tick warned, or held a due warning back, for a log;
    // empty when health did not call for one.
    const std::string& reason() const { return reason_; }

private:
    int criticalTicks_ = 0;
    bool armed_ = true;
    std::optional<double> goodSince_;
    std::optional<double> lastWarning_;
    std::string reason_;
};

// The application the warning names, and the rule that chose it: of the
// applications that grew in the last hour, the one that grew most (the
// heaviest of its processes' owners); when none did, the one using the most
// memory. Lumora itself is left out. `app` is null when there is none.
struct NamedApp {
    enum class Rule { grewMost, heaviest };
    const AppUsage* app = nullptr;
    Rule rule = Rule::heaviest;
};

// `grewLastHour`: by desktop-entry id, how much each application that grew in
// the last hour grew.
NamedApp appToName(const std::vector<AppUsage>& apps, int32_t ownPid,
                   const std::unordered_map<std::string, int64_t>& grewLastHour);
