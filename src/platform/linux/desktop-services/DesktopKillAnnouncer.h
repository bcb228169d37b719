// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

// Whether the desktop itself announces the units that the user's service
// manager ended for lack of memory: true while GNOME's settings daemon runs
// its housekeeping plugin, which does so from GNOME 43 on; it owns
// org.gnome.SettingsDaemon.Housekeeping on the session bus (the user's, or
// the bus at `busAddress`). Follows the daemon as it starts and ends; needs a
// running Qt event loop to hear of that. No bus: false.
std::function<bool()> desktopAnnouncesUnitKills(const std::string& busAddress = {});
