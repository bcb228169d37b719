// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/processes/ProcessCache.h"

#include <algorithm>

// Keeps one entry per pid with its application unit and, once found, its desktop entry. Only
// appUnit() creates entries; match() fills them in for the index set by useIndex(), and keepOnly()
// drops them. One mutex guards all of it but is released while a caller's `read` or `find` runs,
// so two threads may do the same work, and the later result is kept.
std::string ProcessCache::appUnit(const Identity& process, const std::function<std::string()>& read)
{
    {
        const std::lock_guard lock(mutex_);
        auto it = known_.find(process.pid);
        if (it != known_.end() && it->second.startTime == process.startTime && it->second.name == process.name)
            return it->second.appUnit;
    }
    // Read outside the lock: the scan thread and the GUI thread may both ask.
    Known known{process.startTime, std::string(process.name), read(), std::nullopt};
    const std::lock_guard lock(mutex_);
    // Replaces the whole entry, so a match made for an earlier process or program goes with it.
    known_.insert_or_assign(process.pid, known);
    return known.appUnit;
}

ProcessCache::Match ProcessCache::match(int32_t pid, uint64_t startTime, const DesktopIndex& index,
                                        const std::function<Match()>& find)
{
    // Call only with the mutex held: it returns a pointer into known_.
    const auto known = [&] {
        auto it = known_.find(pid);
        return &index == index_.get() && it != known_.end() && it->second.startTime == startTime ? &it->second : nullptr;
    };
    {
        const std::lock_guard lock(mutex_);
        // A stored match with a null entry counts too, so a process that matches nothing is not
        // searched again.
        if (const Known* process = known(); process && process->match)
            return *process->match;
    }
    Match found = find();
    const std::lock_guard lock(mutex_);
    // Looked up afresh, as the entry or the index may have changed while the mutex was free.
    if (Known* process = known())
        process->match = found;
    return found;
}

void ProcessCache::useIndex(std::shared_ptr<const DesktopIndex> index)
{
    const std::lock_guard lock(mutex_);
    if (index == index_)
        return;
    // Holding the index also keeps its address from being reused, which the comparison in match()
    // relies on.
    index_ = std::move(index);
    for (auto& [pid, known] : known_)
        known.match.reset();
}

void ProcessCache::keepOnly(const std::vector<int32_t>& livePids)
{
    std::vector<int32_t> sorted = livePids;
    std::sort(sorted.begin(), sorted.end());
    const std::lock_guard lock(mutex_);
    std::erase_if(known_, [&](const auto& item) { return !std::binary_search(sorted.begin(), sorted.end(), item.first); });
}

size_t ProcessCache::size() const
{
    const std::lock_guard lock(mutex_);
    return known_.size();
}

ProcessCache& ProcessCache::session()
{
    static ProcessCache cache;
    return cache;
}
