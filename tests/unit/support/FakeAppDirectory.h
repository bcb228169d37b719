// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <vector>

#include "core/AppDirectory.h"

// An application directory over a fixed table; remembers which pids were asked for.
class FakeAppDirectory : public AppDirectory {
public:
    std::map<int32_t, AppIdentity> apps;
    mutable std::vector<int32_t> asked;

    void add(int32_t pid, std::string entry, std::string name = "App", std::string icon = "")
    {
        // The start time derives from the pid, 1042 for pid 42. Adding a pid again replaces its
        // identity.
        apps[pid] = {std::move(entry), std::move(name), std::move(icon), {pid, 1000u + static_cast<uint64_t>(pid), 1000},
                     "the test's table"};
    }
    std::optional<AppIdentity> find(int32_t pid) const override
    {
        asked.push_back(pid);
        auto it = apps.find(pid);
        return it == apps.end() ? std::nullopt : std::optional(it->second);
    }
};
