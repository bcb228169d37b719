// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The keys of a desktop entry's [Desktop Entry] group that identify an application.
struct DesktopFile {
    std::string type;
    std::string name;  // the best Name[...] for the locale, else Name; see displayName
    std::string icon;
    std::string tryExec;
    std::string exec;
    std::string startupWmClass;
    bool hidden = false;
    bool noDisplay = false;  // kept out of menus: a helper or a part of the desktop
    bool dbusActivatable = false;
};

// A name from a file as it may be shown: without the Unicode controls that
// reorder text (so a name cannot turn around what is shown beside it), and at
// most kDisplayNameLimit characters.
constexpr size_t kDisplayNameLimit = 256;
std::string displayName(std::string_view name);

// `locales` lists the Name[...] suffixes to accept, best first (see localeKeys).
// Of keys given twice the first counts.
DesktopFile parseDesktopFile(std::string_view text, const std::vector<std::string>& locales);

// The Name[...] suffixes for a POSIX locale, best first: "de_AT.UTF-8@euro" gives
// de_AT@euro, de_AT, de@euro, de. None for "", "C" and "POSIX".
std::vector<std::string> localeKeys(std::string_view locale);

// The arguments of an Exec value (string escapes already undone): split at spaces,
// double quotes and their backslash escapes resolved, field codes such as %U dropped.
std::vector<std::string> execArguments(std::string_view exec);

// The program an Exec line runs, looking through an "env [VAR=value...]" prefix;
// empty when there is none.
std::string execProgram(std::string_view exec);
