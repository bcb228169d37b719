#pragma once

#include <functional>
#include <optional>
#include <string>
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
// - any other kill is matched against the application list: one application
//   that vanished, its processes gone, between the last scan before the kill
//   and a scan after it is named; when several vanished, or the list before
//   was not recent, it is "an application";
// - a kill under the user's own manager that nothing names is "an application";
//   a kill elsewhere that ended none of the user's applications is not reported.
class OomBlame {
public:
    static constexpr double kFreshSeconds = 5;     // a list this old still shows what ran
    static constexpr double kPatienceSeconds = 10;  // how long a kill waits for a scan

    using IsAlive = std::function<bool(const ProcessHandle&)>;
    explicit OomBlame(IsAlive alive) : alive_(std::move(alive)) {}

    // One tick: the new kills and the latest scan. A report to make now: the
    // application's name, or an empty string for "an application".
    std::optional<std::string> onTick(double now, const OomKills& kills, const ScannedApps& latest);

    // True while a kill waits for a scan that shows what it ended.
    bool wantsScan() const { return pending_.has_value(); }

private:
    struct Pending {
        ScannedApps before;
        double seenAt = 0;
        bool user = false;   // counted under the user's manager
        bool fresh = false;  // `before` was scanned shortly before the kill
    };

    std::optional<std::string> resolve(double now, const ScannedApps& latest);
    std::vector<const AppUsage*> vanished(const ScannedApps& before, const ScannedApps& after) const;

    IsAlive alive_;
    ScannedApps previous_;      // the latest scan as of the previous tick
    double previousTick_ = -1;
    std::optional<Pending> pending_;
};
