// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "core/DesktopNotifier.h"

// Notifications through org.freedesktop.Notifications on a session bus: the
// user's, or the bus at `busAddress`. Needs a running Qt event loop for
// actions. A bus without the service makes every call fail quietly; nothing is
// retried.
std::unique_ptr<DesktopNotifier> sessionBusNotifier(const std::string& busAddress = {});
