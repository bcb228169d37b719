// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/processes/ProcessCache.h"
#include "core/ProcessShares.h"
#include "platform/linux/SteadyClock.h"

// Reads processes' proportional shares from the smaps_rollup files of a /proc
// tree (the live one, or a fixture in tests).
class ShareReader {
public:
    explicit ShareReader(const std::string& procRoot);
    ~ShareReader();
    ShareReader(const ShareReader&) = delete;
    ShareReader& operator=(const ShareReader&) = delete;

    // The share of the very process the handle names, in bytes; nothing when
    // it has gone, its pid now names a later process, or its file cannot be
    // read or holds no share.
    std::optional<int64_t> read(const ProcessHandle& process);

private:
    int rootFd_;
    std::string stat_, rollup_;  // reused between reads
};

// Every process of user `uid` as readProcesses() reads them, each footprint
// its share as `shares` keeps it, which earns the time the walk took.
std::vector<ProcessRecord> readProcessesWithShares(const std::string& procRoot, uint32_t uid, ProcessShares& shares,
                                                   ProcessCache* cache = nullptr);

// The shares of the live /proc, on the steady clock.
ProcessShares& sessionShares();

