// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/linux/SteadyClock.h"

// Holds the clean-up's chunks in a child process forked for the run. The child
// sets its oom_score_adj to 1000, so if the kernel must kill something under
// the demand it kills the child and the rest of the desktop, Lumora included,
// survives. One request on a socket maps and fills one chunk; releasing ends
// the child and reaps it, which gives all of its memory back at once. A child
// that hears no request for idleLimitMs exits on its own: a stopped or hung
// Lumora never keeps the chunks.
class ChunkWorker {
public:
    // Room kept free below the nearest cgroup limit.
    static constexpr int64_t cgroupReserve = int64_t{256} << 20;
    // Far longer than the cleaner takes between two chunks.
    static constexpr int idleLimitMs = 1000;

    // headroom: bytes the cgroups can still take, nullopt when unlimited; asked
    // before every chunk.
    explicit ChunkWorker(std::function<std::optional<int64_t>()> headroom);
    ~ChunkWorker();
    ChunkWorker(const ChunkWorker&) = delete;
    ChunkWorker& operator=(const ChunkWorker&) = delete;

    // One more filled chunk of MemoryCleaner::chunkBytes. False when it would
    // come too close to a cgroup limit, when the child cannot be started or
    // cannot map the chunk, when the child has died (the kernel may kill it), or
    // when it has not filled the chunk by `deadline` (steadySeconds()'s clock;
    // it may be stopped): then it is cut off, and every later request fails
    // too, until release().
    bool allocate(double deadline);
    // Ends the child and reaps it; returns once its memory is released.
    void release();
    // The child's pid while it runs, else 0.
    pid_t pid() const { return pid_; }

private:
    bool start();
    bool awaitReply(char& reply, double deadline) const;

    std::function<std::optional<int64_t>()> headroom_;
    pid_t pid_ = 0;
    int socket_ = -1;
};

// Whether a chunk fits below a cgroup limit with the reserve to spare.
bool chunkFits(std::optional<int64_t> headroom);
