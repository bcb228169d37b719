// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/OomCounters.h"

// GNOME (43 and later) announces itself every unit of the user's service
// manager whose result turns "oom-kill": systemd-oomd's kills, and the units
// the manager stops after the kernel killed in them (its default for services
// and scopes). Where the desktop does, Lumora leaves those kills to it, so a
// user sees one notice per kill, and keeps what only Lumora sees: the kernel's
// kills elsewhere (in the login session's scope, in system services that ended
// one of the user's applications). The kills of `kills` left for Lumora to report.
OomKills killsLeftToLumora(const OomKills& kills, bool desktopAnnouncesUnitKills);
