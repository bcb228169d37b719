// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A wlroots toplevel says its app_id but not its process. Whether toplevels
// found by the row's window names are the row's own then depends on every
// process outside the row that could have made them.

// A process of the user outside the row.
struct OtherProcess {
    int32_t pid = 0;
    std::string program;                   // file name of its executable; empty when unreadable
    std::vector<std::string> windowNames;  // those of its application's windows (windowNamesOf); none when it is none
};

// Why toplevels with these app_ids cannot be tied to the row: a process outside
// it runs one of the row's programs, or is known by one of the app_ids (its
// program's name, or a name its application's windows go by). Empty when
// nothing outside the row could have made them.
std::string whyNotTheRows(const std::vector<std::string>& appIds, const std::vector<std::string>& rowPrograms,
                          const std::vector<OtherProcess>& others);
