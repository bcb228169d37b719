// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/OomCounters.h"

// The "oom_kill N" counter in the text of /proc/vmstat or a cgroup's
// memory.events; nullopt when there is none.
std::optional<int64_t> oomKillCounter(std::string_view fileText);

// The cgroup v2 directory of the user's service manager (user@<uid>.service)
// that a process runs under, from <procDir>/cgroup and <procDir>/mountinfo,
// mount points taken below fsRoot; empty when it runs under none.
std::string userManagerCgroup(const std::string& procDir, const std::string& fsRoot = "");

// Counts kills for lack of memory: the kernel's total in <procRoot>/vmstat and,
// on cgroup v2, memory.events of the user's service manager and of its
// application units (the kernel counts a kill in the victim's cgroup and every
// cgroup above it). Per reading it opens two small files; the units are looked
// for only when the manager's count rises, and their names once per unit.
// The units the service manager ended come from `endedUnits`, named the same way.
class OomCounterReader : public OomCounterSource {
public:
    // The application's name for a desktop-file id without ".desktop"; empty when unknown.
    using NameOf = std::function<std::string(const std::string& desktopId)>;

    // managerDir: the user's service manager's cgroup; empty for none.
    OomCounterReader(std::string procRoot, std::string managerDir, NameOf nameOf, EndedUnitsFeed endedUnits = {});
    OomKills read() override;

    // The live system's counters, names from the session's desktop entries.
    static std::unique_ptr<OomCounterSource> live(EndedUnitsFeed endedUnits);

private:
    struct Unit {
        std::string name;
        int64_t kills = 0;
    };

    std::optional<int64_t> counter(const std::string& file);
    // The application units below `dir` with their counts now; slices are searched, units not.
    void findUnits(const std::string& dir, std::map<std::string, Unit>& found);

    // The application named by an application unit's name or cgroup path; empty for none.
    std::string appNameOf(std::string_view unit) const;

    std::string vmstat_;
    std::string managerDir_;
    NameOf nameOf_;
    EndedUnitsFeed endedUnits_;
    std::optional<int64_t> system_;
    std::optional<int64_t> manager_;
    std::map<std::string, Unit> units_;  // by cgroup directory
    std::string buffer_;                 // reused by every read
};
