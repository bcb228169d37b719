// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/memory/OomCounterReader.h"

#include <dirent.h>

#include <algorithm>

#include "core/Text.h"
#include "platform/linux/cleanup/CgroupMemory.h"
#include "platform/linux/desktop-entries/DesktopIndex.h"
#include "platform/linux/files/RegularFile.h"
#include "platform/linux/processes/AppUnit.h"
#include "platform/linux/processes/ProcessFiles.h"

namespace {

bool isUserManagerUnit(std::string_view name)
{
    if (!name.starts_with("user@") || !name.ends_with(".service"))
        return false;
    const std::string_view uid = name.substr(5, name.size() - 5 - 8);
    return !uid.empty() && std::ranges::all_of(uid, [](char c) { return c >= '0' && c <= '9'; });
}

// Kills since the previous count; none for the first count or a counter that went back.
int64_t increase(std::optional<int64_t>& last, std::optional<int64_t> now)
{
    // With 5 stored, a count of 8 gives 3; a following count of 2 gives 0 and becomes the new
    // base. An unreadable count keeps the old base, so the next good one covers the gap.
    const int64_t rise = last && now ? std::max<int64_t>(0, *now - *last) : 0;
    if (now)
        last = now;
    return rise;
}

}  // namespace

std::optional<int64_t> oomKillCounter(std::string_view text)
{
    // The trailing space is part of the key, so a longer key that merely begins with the same word
    // does not match.
    constexpr std::string_view kKey = "oom_kill ";
    for (const std::string_view line : split(text, '\n')) {
        if (line.starts_with(kKey)) {
            const std::optional<int64_t> value = parseWhole<int64_t>(line.substr(kKey.size()));
            return value && *value >= 0 ? value : std::nullopt;
        }
    }
    return std::nullopt;
}

std::string userManagerCgroup(const std::string& procDir, const std::string& fsRoot)
{
    for (const MemoryCgroup& cgroup : memoryCgroups(procDir, fsRoot)) {
        // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole string is then
        // taken as the name.
        const size_t slash = cgroup.dir.rfind('/');
        if (cgroup.unified && isUserManagerUnit(std::string_view(cgroup.dir).substr(slash + 1)))
            return cgroup.dir;
    }
    return {};
}

OomCounterReader::OomCounterReader(std::string procRoot, std::string managerDir, NameOf nameOf,
                                   EndedUnitsFeed endedUnits)
    : vmstat_(std::move(procRoot) + "/vmstat"),
      managerDir_(std::move(managerDir)),
      nameOf_(std::move(nameOf)),
      endedUnits_(std::move(endedUnits))
{
    // The result is dropped on purpose: this reading sets the base counts and records the units
    // already there, so the first call from outside reports only what happened since construction.
    read();
}

std::unique_ptr<OomCounterSource> OomCounterReader::live(EndedUnitsFeed endedUnits)
{
    const auto nameOf = [](const std::string& id) {
        const DesktopEntry* entry = DesktopIndexCache::session().current()->byId(id + ".desktop");
        return entry ? entry->name : std::string();
    };
    return std::make_unique<OomCounterReader>("/proc", userManagerCgroup("/proc/self"), nameOf, std::move(endedUnits));
}

std::string OomCounterReader::appNameOf(std::string_view unit) const
{
    const std::optional<AppUnit> app = appUnitOf(unit);
    return app ? nameOf_(app->id) : std::string();
}

std::optional<int64_t> OomCounterReader::counter(const std::string& file)
{
    if (!readRegularFile(file, buffer_, 64 * 1024))
        return std::nullopt;
    // The number is parsed out before returning, because the next call overwrites the shared
    // buffer.
    return oomKillCounter(buffer_);
}

OomKills OomCounterReader::read()
{
    OomKills kills;
    // The feed is emptied before any of the early returns below, so its units are reported even
    // without a manager directory or a readable count. A unit that maps to no application still
    // adds an entry, with an empty name.
    if (endedUnits_) {
        for (const std::string& unit : endedUnits_())
            kills.unitsEnded.push_back(appNameOf(unit));
    }
    kills.system = increase(system_, counter(vmstat_));
    if (managerDir_.empty())
        return kills;
    const std::optional<int64_t> managerCount = counter(managerDir_ + "/memory.events");
    // Neither the manager's base nor the known units change here, so a later reading that succeeds
    // still sees the whole rise.
    if (!managerCount)
        return kills;
    // This must be noted before increase() runs, since that call fills manager_.
    const bool first = !manager_;
    kills.userManager = increase(manager_, managerCount);
    // The first reading goes on although its rise is 0, because the units' present counts have to
    // be stored as the base for later ones.
    if (!first && kills.userManager == 0)
        return kills;

    // A unit not seen before was made since the last search, so all its kills are new.
    std::map<std::string, Unit> found;
    findUnits(managerDir_, found);
    for (auto& [dir, unit] : found) {
        const auto known = units_.find(dir);
        const int64_t before = known != units_.end() ? known->second.kills : 0;
        // A unit stored with 2 kills and now at 5 reports 3, and a new one at 1 reports 1. A count
        // that stayed or went back reports nothing.
        if (!first && unit.kills > before)
            kills.units.push_back({unit.name, unit.kills - before});
    }
    // The map is replaced rather than merged, so units whose directories are gone drop out. It has
    // to wait until here, as both the search and the comparison above use the old map.
    units_ = std::move(found);
    return kills;
}

void OomCounterReader::findUnits(const std::string& dir, std::map<std::string, Unit>& found)
{
    DIR* const listing = ::opendir(dir.c_str());
    if (!listing)
        return;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (entry->d_type != DT_DIR || name == "." || name == "..")
            continue;
        const std::string path = dir + '/' + entry->d_name;
        if (name.ends_with(".slice")) {
            findUnits(path, found);
        } else if (const std::optional<AppUnit> unit = appUnitOf(name)) {
            const auto known = units_.find(path);
            // The name found in an earlier search is carried over, so the lookup runs only for
            // directories not yet in units_.
            std::string appName = known != units_.end() ? known->second.name : nameOf_(unit->id);
            found[path] = {std::move(appName), counter(path + "/memory.events").value_or(0)};
        }
    }
    ::closedir(listing);
}
