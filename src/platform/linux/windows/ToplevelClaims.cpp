// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/windows/ToplevelClaims.h"

#include <algorithm>

#include "platform/linux/windows/WindowNames.h"

// Returns at the first process in conflict, so the answer names one pid even when several
// conflict. A program match is exact, while an app_id match goes through appIdIsOneOf: "Code"
// conflicts with a process running "code".
std::string whyNotTheRows(const std::vector<std::string>& appIds, const std::vector<std::string>& rowPrograms,
                          const std::vector<OtherProcess>& others)
{
    for (const OtherProcess& other : others) {
        const std::string pid = std::to_string(other.pid);
        // An unreadable program is empty and proves nothing, so it is neither compared nor added
        // as a name; the process's windowNames still count.
        if (!other.program.empty() && std::ranges::find(rowPrograms, other.program) != rowPrograms.end())
            return "pid " + pid + ", outside the row, runs its program " + other.program;
        std::vector<std::string> names = other.windowNames;
        if (!other.program.empty())
            names.push_back(other.program);
        for (const std::string& appId : appIds) {
            if (appIdIsOneOf(appId, names))
                return "pid " + pid + ", outside the row, may own the toplevel " + appId;
        }
    }
    return {};
}
