// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/linux/desktop-entries/DesktopIndex.h"

// What a process keeps for its whole life, read once and reused by later walks
// while that process lives: its application unit (from its cgroup file) and the
// desktop entry it matches (from its unit, flatpak info, launch environment or
// executable). A pid is the same process while its start time and its name stay;
// the name changes when the process executes another program.
// Safe to use from several threads.
class ProcessCache {
public:
    struct Identity {
        int32_t pid = 0;
        uint64_t startTime = 0;
        std::string_view name;
    };

    // The application unit of the process ("" for none); `read` reads it when
    // this process is new.
    std::string appUnit(const Identity& process, const std::function<std::string()>& read);

    struct Match {
        const DesktopEntry* entry = nullptr;  // null for none
        std::string rule;                     // which rule matched, or was tried last
    };

    // The entry of `index` that the process matches; `find` finds it when not
    // yet known. Matches are kept only for processes a walk has seen and for the
    // index given to useIndex(); with another index every call matches afresh.
    Match match(int32_t pid, uint64_t startTime, const DesktopIndex& index, const std::function<Match()>& find);

    // The index later matches are made in; a new one forgets the older matches.
    void useIndex(std::shared_ptr<const DesktopIndex> index);

    // Forgets the processes a walk no longer found.
    void keepOnly(const std::vector<int32_t>& livePids);

    size_t size() const;

    // The cache of the live /proc.
    static ProcessCache& session();

private:
    struct Known {
        uint64_t startTime = 0;
        std::string name;
        std::string appUnit;
        std::optional<Match> match;
    };

    mutable std::mutex mutex_;
    std::unordered_map<int32_t, Known> known_;
    std::shared_ptr<const DesktopIndex> index_;
};
