// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One memory cgroup directory on this process's path, leaf first.
struct MemoryCgroup {
    std::string dir;
    bool unified = true;  // cgroup v2; false for the v1 memory controller
    bool operator==(const MemoryCgroup&) const = default;
};

// The memory cgroups of a process, from its leaf up to the hierarchy's root,
// found through <procDir>/cgroup and <procDir>/mountinfo. Mount points are taken
// below fsRoot, so tests can point both at a fixture tree.
std::vector<MemoryCgroup> memoryCgroups(const std::string& procDir, const std::string& fsRoot = "");

// Bytes the cgroups can still take before the nearest limit (v2 memory.max and
// memory.high less memory.current; v1 memory.limit_in_bytes less
// memory.usage_in_bytes); nullopt when none of them states a limit.
std::optional<int64_t> cgroupHeadroom(const std::vector<MemoryCgroup>& cgroups);
