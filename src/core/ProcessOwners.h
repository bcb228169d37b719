// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/AppDirectory.h"
#include "core/ProcessRecord.h"

// Finds the process responsible for each process of one walk:
// 1. a process in an application unit belongs to the unit's oldest process;
// 2. otherwise to the nearest of itself and its ancestors that is an
//    application (climbing on while the parent is the same application, so a
//    program's helper processes land on its first process); the search stays
//    with the same user and stops below pid 1, the user's service manager and
//    the login session leader;
// 3. otherwise to itself.
// Lumora's own process (selfPid) is its own owner and owns nothing else; the
// workers it forks belong to no one.
class ProcessOwners {
public:
    // Both references must outlive this object. selfPid 0: no process is Lumora.
    ProcessOwners(const std::vector<ProcessRecord>& processes, const AppDirectory& directory, int32_t selfPid = 0);
    // The owner's pid; nothing for Lumora's workers.
    std::optional<int32_t> ownerOf(const ProcessRecord& process);

private:
    const ProcessRecord* parentOf(const ProcessRecord& process) const;
    bool isLoginSessionLeader(const ProcessRecord& process) const;
    bool mayOwn(const ProcessRecord* candidate, uint32_t uid) const;
    const std::string* entryOf(const ProcessRecord& process);
    int32_t unitOwnerOrSelf(const ProcessRecord& process) const;

    const AppDirectory& directory_;
    int32_t selfPid_;
    std::unordered_map<int32_t, const ProcessRecord*> byPid_;
    std::unordered_map<std::string, const ProcessRecord*> oldestInUnit_;
    std::unordered_map<int32_t, std::optional<std::string>> entries_;  // directory answers, asked once per pid
};
