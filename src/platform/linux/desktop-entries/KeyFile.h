// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Calls `visit(key, value)` for each "key=value" line of one [group] of an INI-style
// file (desktop entries, .flatpak-info), in file order. Comments, blank lines,
// lines without '=' and lines longer than kKeyFileLineLimit are skipped; spaces
// around '=' are dropped; the value is raw.
constexpr size_t kKeyFileLineLimit = 4096;
void forEachKey(std::string_view text, std::string_view group,
                const std::function<void(std::string_view key, std::string_view value)>& visit);

// A string value with the escapes \s \n \t \r \\ undone.
std::string unescapeValue(std::string_view value);
