// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The systemd unit a desktop launched an application into. Recognised names:
//   app[-<launcher>]-<id>[-<n>].scope    app[-<launcher>]-<id>[@<n>].service
//   app-flatpak-<id>-<n>.scope           snap.<name>.<app>-<uuid>.scope
struct AppUnit {
    std::string key;  // the cgroup path up to and including the unit: one per launch
    std::string id;   // desktop-file id without ".desktop"
};

// The cgroup path of the unit hierarchy in the text of /proc/<pid>/cgroup: the
// "0::" line, else the legacy "name=systemd" one; empty when neither is there.
std::string_view unitCgroupPath(std::string_view cgroupFile);

// The application unit that a cgroup path lies in: its innermost unit, when
// that is an application unit.
std::optional<AppUnit> appUnitOf(std::string_view cgroupPath);

// Whether a cgroup path lies in the slice or service manager of user `uid`
// ("user-<uid>.slice", "user@<uid>.service"): only there are the units that user's.
bool inUserTree(std::string_view cgroupPath, uint32_t uid);
