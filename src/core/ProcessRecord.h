#pragma once

#include <cstdint>
#include <string>

#include "core/AppUsage.h"

// One process as the walk read it: enough to charge its memory to the process
// responsible for it.
struct ProcessRecord {
    ProcessHandle handle;        // pid, start time, uid
    int32_t parent = 0;
    int32_t session = 0;         // session id; equals the pid for a session leader
    int64_t footprint = 0;       // bytes of private memory, resident or swapped
    std::string appUnit;         // identifies its application unit (one per launch); empty when none
    bool userManager = false;    // the user's service manager: the ancestors' search stops there
};
