// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/ProcessRecord.h"

// Sets each process's footprint to its proportional share of the memory it
// holds, while reading the shares only as often as a time budget allows: a
// share is read by walking the process's page tables (tens of milliseconds
// for a large process), the status footprint in microseconds.
//
// Each walk:
// - reads, whatever the budget, the share of every process of at least
//   smallFootprint that has none yet (new, or a pid reused by another start
//   time), and of every member of a family that gained or lost such a process
//   (its parent and the parent's children): pages shared after a fork are
//   divided anew when a relative comes or goes;
// - then, while the budget lasts, the processes whose figure is likely most
//   wrong for each second its read takes: those whose status footprint moved
//   most since their last share, those that share much of it, the larger and
//   the longer unread first; so one large process, whose read costs much,
//   does not shut the others out;
// - between reads, follows the status footprint from the last share: what a
//   process gains is its own (new pages), what it gives back is taken from
//   shared and own anonymous pages in proportion, never from shared memory;
// - leaves smaller processes at their status footprint.
//
// The budget, for those refreshes only: each walk earns the reading time
// given to update() (the time its quick reads took), banks at most
// `budgetCap`, and spends what refreshes take. A refresh starts when the
// budget covers its last cost, or the bank is full; one that costs more than
// the bank runs it into debt, which later walks pay back (up to 20 banks'
// worth, for a read that stalled). Reads that
// must happen spend nothing of it: new processes keep coming on a busy
// desktop (a build, a browser opening tabs), and would otherwise stop every
// refresh for as long as they came.
//
// Safe to use from several threads: a walk given up as stuck may still run
// beside a newer one, and the later to finish keeps its state.
class ProcessShares {
public:
    using Clock = std::function<double()>;  // seconds on a steady clock
    // The share of the very process the handle names, in bytes; nothing when
    // it cannot be read (gone, not readable, a kernel without the figures).
    using ReadShare = std::function<std::optional<int64_t>(const ProcessHandle&)>;

    static constexpr int64_t smallFootprint = int64_t{1} << 20;

    explicit ProcessShares(Clock clock, double budgetCap = 0.05);

    // Sets footprint and shareAge of one walk's processes from their
    // statusFootprint, reading shares through `read`; `earned`: seconds of
    // reading this walk adds to the budget.
    void update(std::vector<ProcessRecord>& processes, double earned, const ReadShare& read);

private:
    struct Seen {
        uint64_t startTime = 0;
        int32_t parent = 0;
        bool large = false;
    };
    struct Share {
        uint64_t startTime = 0;
        int64_t statusFootprint = 0;  // when it was read
        int64_t bytes = 0;
        double readAt = 0;            // on the clock
        double cost = 0;              // seconds the read took
        uint64_t walk = 0;
    };

    Clock clock_;
    double budgetCap_;
    std::mutex mutex_;
    uint64_t walks_ = 0;
    double budget_ = 0;
    std::unordered_map<int32_t, Seen> seen_;     // every process of the last walk
    std::unordered_map<int32_t, Share> shares_;  // the last share read of each
};
