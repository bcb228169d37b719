#pragma once

#include <chrono>

// Seconds on the steady clock: the clock of the platform's time budgets and
// deadlines (the share reads' budget, a clean-up chunk's deadline).
inline double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
