// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ProcessShares.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "core/Diagnostics.h"

namespace {

bool isLarge(const ProcessRecord& p)
{
    // Judged by the status footprint because footprint is set only at the end of update(). Exactly
    // 1 MiB counts as large.
    return p.statusFootprint >= ProcessShares::smallFootprint;
}

// The processes whose share changed because a large relative came or went
// since the last walk: the relative's parent and the parent's children. The
// user's service manager parents unrelated services, which share nothing.
std::unordered_set<int32_t> changedFamilies(const std::vector<ProcessRecord>& processes,
                                            const auto& seenBefore)
{
    std::unordered_map<int32_t, const ProcessRecord*> byPid;
    for (const ProcessRecord& p : processes)
        byPid.emplace(p.handle.pid, &p);
    std::unordered_set<int32_t> parents;
    // A parent counts only if it is in this walk: children whose parent is gone are not treated as
    // a family.
    const auto changed = [&](int32_t parent) {
        const auto it = byPid.find(parent);
        if (it != byPid.end() && !it->second->userManager)
            parents.insert(parent);
    };
    // Arrivals: an unseen pid, or a known one with another start time. A process that merely grew
    // past smallFootprint is no arrival, so its relatives are not read again for it.
    for (const ProcessRecord& p : processes) {
        const auto before = seenBefore.find(p.handle.pid);
        if (isLarge(p) && (before == seenBefore.end() || before->second.startTime != p.handle.startTime))
            changed(p.parent);
    }
    // Departures are judged by the size and parent recorded last time. A reused pid can count in
    // both loops, once for each process that held it.
    for (const auto& [pid, before] : seenBefore) {
        const auto now = byPid.find(pid);
        if (before.large && (now == byPid.end() || now->second->handle.startTime != before.startTime))
            changed(before.parent);
    }
    std::unordered_set<int32_t> family(parents);
    for (const ProcessRecord& p : processes) {
        if (parents.contains(p.parent))
            family.insert(p.handle.pid);
    }
    return family;
}

// What a process's figure is likely off by, in bytes, when its share is not
// read again now: how far its status footprint moved, plus, growing with the
// walks since its share was read, how much of it is shared (relatives may have
// copied or dropped those pages; a share above the status footprint is shared
// memory, which that footprint cannot follow) and an eighth of its size.
double worth(const ProcessRecord& p, int64_t shareBytes, int64_t statusThen, uint64_t walksSince)
{
    const double moved = std::abs(double(p.statusFootprint - statusThen));
    const double shared = std::abs(double(statusThen - shareBytes));
    return moved + (shared + double(p.statusFootprint) / 8) * double(walksSince) / 16;
}

// Below this, a read's measured cost is mostly the clock's noise and the
// system call's own: worth per second of reading is taken at this cost.
constexpr double kCostFloor = 0.001;

// A refresh that stalls (its process held its memory map locked) leaves at
// most this many full banks of debt, so that refreshes resume within minutes.
constexpr double kMaxDebtInBanks = 20;

// The share now, from the share read when the status footprint was statusThen.
int64_t estimate(int64_t shareBytes, int64_t statusThen, int64_t statusNow)
{
    if (statusNow >= statusThen)
        return shareBytes + (statusNow - statusThen);
    // What it gave back were anonymous pages, shared and own in proportion;
    // its shared memory, which the status footprint does not count, stays.
    const double counted = double(std::min(shareBytes, statusThen));
    return std::llround(double(shareBytes) - double(statusThen - statusNow) * counted / double(statusThen));
}

}  // namespace

ProcessShares::ProcessShares(Clock clock, double budgetCap) : clock_(std::move(clock)), budgetCap_(budgetCap) {}

void ProcessShares::update(std::vector<ProcessRecord>& processes, double earned, const ReadShare& read)
{
    // Work on copies, so that a read that never returns holds no lock.
    std::unique_lock lock(mutex_);
    const uint64_t walk = ++walks_;
    double budget = std::min(budgetCap_, budget_ + earned);
    const std::unordered_map<int32_t, Seen> seenBefore = seen_;
    std::unordered_map<int32_t, Share> shares = shares_;
    lock.unlock();

    const auto shareOf = [&](const ProcessRecord& p) -> const Share* {
        const auto it = shares.find(p.handle.pid);
        return it != shares.end() && it->second.startTime == p.handle.startTime ? &it->second : nullptr;
    };
    // Reads one share; returns the seconds it took.
    const auto readShare = [&](const ProcessRecord& p) {
        const double start = clock_();
        const std::optional<int64_t> bytes = read(p.handle);
        const double end = clock_();
        if (bytes)
            shares.insert_or_assign(p.handle.pid, Share{p.handle.startTime, p.statusFootprint, *bytes, end, end - start, walk});
        else
            shares.erase(p.handle.pid);
        return std::max(0.0, end - start);
    };

    const std::unordered_set<int32_t> family = changedFamilies(processes, seenBefore);
    std::vector<ProcessRecord*> must;
    std::vector<std::pair<double, ProcessRecord*>> mayRead;
    for (ProcessRecord& p : processes) {
        if (!isLarge(p))
            continue;
        const Share* share = shareOf(p);
        if (!share || family.contains(p.handle.pid))
            must.push_back(&p);
        else
            mayRead.emplace_back(worth(p, share->bytes, share->statusFootprint, walk - share->walk)
                                     / std::max(share->cost, kCostFloor), &p);
    }
    const auto larger = [](const ProcessRecord* a, const ProcessRecord* b) {
        return a->statusFootprint != b->statusFootprint ? a->statusFootprint > b->statusFootprint
                                                        : a->handle.pid < b->handle.pid;
    };
    std::sort(must.begin(), must.end(), larger);
    std::sort(mayRead.begin(), mayRead.end(), [&](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : larger(a.second, b.second);
    });

    const double readsStart = clock_();
    for (ProcessRecord* p : must)
        readShare(*p);
    size_t refreshed = 0;
    for (const auto& [value, p] : mayRead) {
        const double cost = shareOf(*p)->cost;
        if (budget <= 0 || (cost > budget && budget < budgetCap_))
            break;
        budget -= readShare(*p);
        ++refreshed;
    }
    if (diagnosing(DiagnosticArea::apps)) {
        diagnose(DiagnosticArea::apps, "shares: " + std::to_string(must.size()) + " new or in a changed family, "
            + std::to_string(refreshed) + " of " + std::to_string(mayRead.size()) + " refreshed, in "
            + std::to_string(std::lround((clock_() - readsStart) * 1000)) + " ms; budget left "
            + std::to_string(std::lround(budget * 1000)) + " ms");
    }

    const double now = clock_();
    std::unordered_map<int32_t, Seen> seen;
    std::unordered_map<int32_t, Share> kept;
    for (ProcessRecord& p : processes) {
        seen.emplace(p.handle.pid, Seen{p.handle.startTime, p.parent, isLarge(p)});
        const Share* share = isLarge(p) ? shareOf(p) : nullptr;
        p.footprint = share ? estimate(share->bytes, share->statusFootprint, p.statusFootprint) : p.statusFootprint;
        p.shareAge = share ? std::optional<double>(std::max(0.0, now - share->readAt)) : std::nullopt;
        if (const auto it = shares.find(p.handle.pid); it != shares.end())
            kept.insert(*it);
    }

    lock.lock();
    seen_ = std::move(seen);
    shares_ = std::move(kept);
    budget_ = std::max(-kMaxDebtInBanks * budgetCap_, budget);
}
