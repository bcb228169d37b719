// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ProcessOwners.h"

#include <tuple>

namespace {

// The pid breaks ties between equal start times, so the choice does not depend on the order of the
// walk.
bool startedEarlier(const ProcessRecord& a, const ProcessRecord& b)
{
    return std::tie(a.handle.startTime, a.handle.pid) < std::tie(b.handle.startTime, b.handle.pid);
}

}  // namespace

// The maps keep pointers to the records, so the vector must not be changed while this object is in
// use.
ProcessOwners::ProcessOwners(const std::vector<ProcessRecord>& processes, const AppDirectory& directory,
                             int32_t selfPid)
    : directory_(directory), selfPid_(selfPid)
{
    byPid_.reserve(processes.size());
    for (const ProcessRecord& p : processes) {
        byPid_.emplace(p.handle.pid, &p);
        // Leaving out Lumora itself keeps it from becoming the owner of other processes in the
        // unit it was started from.
        if (p.appUnit.empty() || p.handle.pid == selfPid)
            continue;
        auto [it, added] = oldestInUnit_.emplace(p.appUnit, &p);
        if (!added && startedEarlier(p, *it->second))
            it->second = &p;
    }
}

std::optional<int32_t> ProcessOwners::ownerOf(const ProcessRecord& process)
{
    // The check for a positive selfPid_ matters: with 0 for "none", each process whose parent is 0
    // would otherwise pass for a worker.
    if (selfPid_ > 0 && process.parent == selfPid_)
        return std::nullopt;
    // Whatever unit or application Lumora was started from, no other row reaches it.
    if (selfPid_ > 0 && process.handle.pid == selfPid_)
        return selfPid_;
    if (!process.appUnit.empty())
        return unitOwnerOrSelf(process);

    // A pid reused during the walk can make a parent chain loop: bound every climb.
    const size_t maxSteps = byPid_.size();
    const uint32_t uid = process.handle.uid;
    size_t steps = 0;
    // Ancestors without an entry are climbed past. Both loops share one step count, so a looping
    // chain ends in either of them.
    for (const ProcessRecord* p = &process; mayOwn(p, uid) && steps <= maxSteps; p = parentOf(*p), ++steps) {
        const std::string* entry = entryOf(*p);
        if (!entry)
            continue;
        // If 130 has parent 120 and that has parent 100, all with one entry, the owner is 100. A
        // parent with another entry, or none, ends this climb.
        for (const ProcessRecord* up = parentOf(*p); mayOwn(up, uid) && steps <= maxSteps; up = parentOf(*up), ++steps) {
            const std::string* upEntry = entryOf(*up);
            if (!upEntry || *upEntry != *entry)
                break;
            p = up;
        }
        // The ancestor found may itself be in a unit, in which case that unit's oldest process is
        // the owner.
        return unitOwnerOrSelf(*p);
    }
    return process.handle.pid;
}

const ProcessRecord* ProcessOwners::parentOf(const ProcessRecord& process) const
{
    auto it = byPid_.find(process.parent);
    return it == byPid_.end() ? nullptr : it->second;
}

// The process that began the user's login session (its parent belongs to the
// system), as opposed to a shell a terminal made a session leader.
bool ProcessOwners::isLoginSessionLeader(const ProcessRecord& process) const
{
    if (process.session != process.handle.pid)
        return false;
    // A parent absent from the walk counts as the system's.
    const ProcessRecord* parent = parentOf(process);
    return !parent || parent->handle.pid <= 1 || parent->handle.uid != process.handle.uid;
}

bool ProcessOwners::mayOwn(const ProcessRecord* candidate, uint32_t uid) const
{
    // Accepts null, so a climb simply ends where parentOf() finds no parent.
    return candidate && candidate->handle.pid > 1 && candidate->handle.pid != selfPid_
        && candidate->handle.uid == uid && !candidate->userManager && !isLoginSessionLeader(*candidate);
}

const std::string* ProcessOwners::entryOf(const ProcessRecord& process)
{
    // A lookup that found nothing is stored too and not repeated. The returned pointer survives
    // later insertions, because unordered_map does not move its elements; ownerOf() relies on this
    // while comparing two entries.
    auto [it, added] = entries_.try_emplace(process.handle.pid);
    if (added) {
        if (auto app = directory_.find(process.handle.pid))
            it->second = std::move(app->entry);
    }
    return it->second ? &*it->second : nullptr;
}

int32_t ProcessOwners::unitOwnerOrSelf(const ProcessRecord& process) const
{
    if (process.appUnit.empty())
        return process.handle.pid;
    // The constructor registered the unit of each process except Lumora, which ownerOf() and
    // mayOwn() keep from getting here. A record from another walk could make at() throw.
    return oldestInUnit_.at(process.appUnit)->handle.pid;
}
