// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "core/OomCounters.h"

// The units that the user's service manager (systemd --user on the session
// bus: the user's, or the bus at `busAddress`) ended for lack of memory: those
// whose Result turned "oom-kill", as its PropertiesChanged signals for services
// and scopes say. systemd-oomd ends a whole unit with SIGKILL, which no kernel
// counter counts, and the unit's cgroup goes with it: this is where its kills
// show. The manager is asked to send unit signals (Subscribe); it sends them
// only when a unit changes, so an idle session wakes nothing. Signals arrive on
// the calling thread's Qt event loop; the feed hands over the units heard of
// since its previous call. No manager on the bus: the feed stays empty.
EndedUnitsFeed userManagerEndedUnits(const std::string& busAddress = {});
