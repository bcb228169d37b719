// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/AppUsage.h"

// A process recognised as an application.
struct AppIdentity {
    std::string entry;  // which application it is: processes with the same entry are one app
    std::string name;   // localised, never empty
    std::string icon;   // theme icon name or absolute path; empty when none
    ProcessHandle handle;
    std::string matchedBy;  // the rule that recognised it, for diagnostics
};

// Tells which application, if any, a process is.
class AppDirectory {
public:
    virtual ~AppDirectory() = default;
    virtual std::optional<AppIdentity> find(int32_t pid) const = 0;
};
