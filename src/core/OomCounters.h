// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Processes ended for lack of memory since the previous reading: by where the
// kernel counted them, and the units the user's service manager ended.
struct OomKills {
    int64_t system = 0;       // anywhere on the machine
    int64_t userManager = 0;  // under the user's own service manager; part of `system`
    // One entry per application unit of the user that counted kills: its
    // application's name, empty when no desktop entry names it. Part of `userManager`.
    struct Unit {
        std::string name;
        int64_t kills = 0;
        bool operator==(const Unit&) const = default;
    };
    std::vector<Unit> units;
    // The user's units that their service manager ended for lack of memory:
    // systemd-oomd's kills, which no kernel counter counts, and units it
    // stopped after a kernel kill in them. Their applications' names, empty
    // where no desktop entry names one.
    std::vector<std::string> unitsEnded = {};

    bool operator==(const OomKills&) const = default;
};

// The units (by name, "app-gnome-firefox-4242.scope") whose service manager
// ended them for lack of memory since the previous call.
using EndedUnitsFeed = std::function<std::vector<std::string>()>;

// Reads the kill counters; each reading returns what is new since the last one,
// so the first returns nothing. Lives on one thread.
class OomCounterSource {
public:
    virtual ~OomCounterSource() = default;
    virtual OomKills read() = 0;
};
