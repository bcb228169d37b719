// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ModelServices.h"

#include <chrono>

// Takes the system clock's time since the Unix epoch, fractions included, and moves the origin
// forward by 978307200 seconds.
double secondsSince2001()
{
    constexpr double kUnixTimeOf2001 = 978307200.0;
    const auto sinceUnixEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceUnixEpoch).count() - kUnixTimeOf2001;
}
