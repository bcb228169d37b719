// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct DesktopEntry;

// The names an application's windows are known by, to tell its Wayland toplevels
// (app_id) from others': its desktop-file id without ".desktop", its
// StartupWMClass, and the file names of the programs it runs.
std::vector<std::string> windowNamesOf(const DesktopEntry& entry);

// Whether a toplevel's app_id is one of names. Case is ignored, as toolkits
// differ in it (a program "code" may say "Code"), and so is a ".desktop" suffix
// that some toolkits leave on. An empty app_id names nothing.
bool appIdIsOneOf(std::string_view appId, const std::vector<std::string>& names);
