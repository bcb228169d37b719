// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/AppUsage.h"
#include "core/OomCounters.h"

// The application list as of one process scan.
struct ScannedApps {
    std::vector<AppUsage> apps;
    double scannedAt = -1;  // model clock; negative before the first scan
};

// Names the application that a kill for lack of memory ended, naming only
// what the evidence supports:
// - a kill counted by one of the user's application units names that unit's
//   application;
// - any other kill is matched against the application list, for the
//   applications that vanished, their processes gone, between the scans listed
//   when the kill was counted and a later scan. A kill the user's own manager
//   counted names the one application that vanished; when several vanished,
//   or those lists were not recent, it is "an application";
// - a kill only the machine's count shows may be anyone's, another user's or
//   a service's: it names no one. It is "an application" when one of the
//   user's applications vanished, and not reported when none did;
// - a kill under the user's own manager that nothing names is "an application";
// - a unit the user's service manager ended for lack of memory names its
//   application. Unless the kernel's kill in that same application (or one
//   that named none) was reported shortly before, that was systemd-oomd's
//   kill; otherwise the manager stopping the unit the kernel killed in: it
//   names that kill when nothing else did, and is not reported a second time.
class OomBlame {
public:
    static constexpr double kFreshSeconds = 6;      // a list this old when a kill is counted still shows what ran
    static constexpr double kPatienceSeconds = 10;  // how long a kill waits for a scan
    // How long after a kernel kill the service manager's word on a unit is
    // taken for that kill's: the manager hears of the kill after the counters
    // count it, and may be slow while memory is short.
    static constexpr double kManagerEchoSeconds = 10;

    using IsAlive = std::function<bool(const ProcessHandle&)>;
    explicit OomBlame(IsAlive alive) : alive_(std::move(alive)) {}

    // One tick: the new kills and the latest scan. A report to make now: the
    // application's name, or an empty string for "an application".
    std::optional<std::string> onTick(double now, const OomKills& kills, const ScannedApps& latest);

    // True while a kill waits for a scan that shows what it ended.
    bool wantsScan() const { return pending_.has_value(); }

    // Why the latest tick decided what it did, a line a step, for a log: which
    // counter rose, which rule named an application, why a report was held
    // back or not made. Empty when the tick had nothing to decide.
    const std::vector<std::string>& reasons() const { return reasons_; }

private:
    // An application listed before the kill was counted, and when.
    struct Listed {
        AppUsage app;
        double scannedAt = 0;
    };
    struct Pending {
        std::vector<Listed> before;  // the lists of the previous tick and of this one
        double seenAt = 0;
        bool user = false;   // counted under the user's manager
        bool fresh = false;  // listed shortly before the kill
    };

    Pending pendingFrom(double now, const ScannedApps& latest) const;
    std::optional<std::string> resolve(double now, const ScannedApps& latest);
    std::vector<const AppUsage*> vanished(const std::vector<Listed>& before, const ScannedApps& after) const;

    IsAlive alive_;
    ScannedApps previous_;  // the latest scan as of the previous tick
    std::optional<Pending> pending_;
    // The kernel's kills reported within kManagerEchoSeconds: when, and the name
    // reported ("" for "an application").
    std::vector<std::pair<double, std::string>> kernelReports_;
    std::vector<std::string> reasons_;
};
