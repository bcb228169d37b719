// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "platform/linux/desktop-entries/DesktopIndex.h"

// What `lumora --list-apps` prints, for a bug report: the applications the
// dashboard lists from this /proc tree, heaviest first, each with its desktop
// entry, the rule that recognised it and its processes (each with its share,
// and the same counting shared pages in full); then the owners heavy
// enough to list that no desktop entry names. One fact a line. The processes
// are user `uid`'s; selfPid is Lumora's own, as the scan takes it.
std::string describeApps(const std::string& procRoot, uint32_t uid, int32_t selfPid, const DesktopIndex& index);
