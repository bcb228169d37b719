// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

// Seconds on the steady clock: the time base of the walk's share budget and of
// the clean-up's deadline, which the wall clock's steps must not move.
inline double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
