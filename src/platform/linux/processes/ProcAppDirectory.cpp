// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/processes/ProcAppDirectory.h"

#include "core/Diagnostics.h"
#include "core/Text.h"
#include "platform/linux/files/RegularFile.h"
#include "platform/linux/processes/AppUnit.h"
#include "platform/linux/desktop-entries/KeyFile.h"
#include "platform/linux/processes/ProcessFiles.h"
#include "platform/linux/processes/ProcWalk.h"
#include "platform/linux/processes/SandboxRootReader.h"

namespace {

// The value of NAME in the NUL-separated text of /proc/<pid>/environ.
std::optional<std::string_view> environValue(std::string_view environ, std::string_view name)
{
    while (!environ.empty()) {
        const size_t end = std::min(environ.find('\0'), environ.size());
        const std::string_view entry = environ.substr(0, end);
        // The last entry may lack its NUL; remove_prefix() must not go past the end.
        environ.remove_prefix(std::min(end + 1, environ.size()));
        // The '=' matters: GIO_LAUNCHED_DESKTOP_FILE is also the start of
        // GIO_LAUNCHED_DESKTOP_FILE_PID. The size test keeps the index in range.
        if (entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=')
            return entry.substr(name.size() + 1);
    }
    return std::nullopt;
}

}  // namespace

ProcAppDirectory::ProcAppDirectory(std::string procRoot, uint32_t uid, const DesktopIndex& index,
                                   const std::vector<ProcessRecord>* walked, ProcessCache* cache)
    : root_(std::move(procRoot)), uid_(uid), reader_(root_, uid_, cache), index_(index), cache_(cache)
{
    if (walked) {
        // Only pointers are kept, so the vector must not be changed or reallocated while this
        // object is in use.
        for (const ProcessRecord& p : *walked)
            walked_.emplace(p.handle.pid, &p);
    }
}

// Takes the process from the walk or reads it now, then asks the cache for its match, or runs
// match() directly when there is no cache. Gives nothing both for a process that cannot be read
// and for one that no rule matches.
std::optional<AppIdentity> ProcAppDirectory::find(int32_t pid) const
{
    // Declared out here because `process` may point into it until the function returns.
    std::optional<ProcessRecord> read;
    const ProcessRecord* process = nullptr;
    if (auto it = walked_.find(pid); it != walked_.end()) {
        process = it->second;
    } else if ((read = reader_.read(pid))) {
        process = &*read;
    } else {
        return std::nullopt;
    }
    // Wrapped in a lambda so that a cached match spares the file reads the rules need.
    const auto matchNow = [&] {
        ProcessCache::Match found;
        found.entry = match(*process, found.rule);
        return found;
    };
    ProcessCache::Match found = cache_ ? cache_->match(pid, process->handle.startTime, index_, matchNow) : matchNow();
    const DesktopEntry* entry = found.entry;
    if (!entry)
        return std::nullopt;
    if (diagnosing(DiagnosticArea::apps))
        diagnose(DiagnosticArea::apps, "pid " + std::to_string(pid) + " is " + entry->id + " by " + found.rule);
    return AppIdentity{entry->id, entry->name, entry->icon, process->handle, std::move(found.rule)};
}

// `rule` is set before each attempt, so it names the rule that matched or, when none did, the last
// one tried. Later rules read further files, which an earlier match saves.
const DesktopEntry* ProcAppDirectory::match(const ProcessRecord& process, std::string& rule) const
{
    // appUnit holds a unit's key, a path ending in that unit, so appUnitOf() finds the same unit
    // again; an empty one gives nothing. A unit whose id has no desktop entry falls through to the
    // next rules.
    if (std::optional<AppUnit> unit = appUnitOf(process.appUnit)) {
        rule = "app unit " + std::string(baseName(unit->key));
        if (const DesktopEntry* entry = index_.byId(unit->id + ".desktop"))
            return entry;
    }
    // Ends in '/', as the rules below append file names directly.
    const std::string dir = root_ + '/' + std::to_string(process.handle.pid) + '/';
    rule = "flatpak info";
    if (const DesktopEntry* entry = byFlatpakInfo(dir, process.handle))
        return entry;
    rule = "GIO launch environment";
    if (const DesktopEntry* entry = byLaunchedDesktopFile(dir, process.handle.pid))
        return entry;
    rule = "executable";
    return byExecutable(dir);
}

const DesktopEntry* ProcAppDirectory::byFlatpakInfo(const std::string& dir, const ProcessHandle& process) const
{
    const std::optional<std::string> text =
        SandboxRootReader::session().read(dir + "root/.flatpak-info", {process.pid, process.startTime});
    if (!text)
        return nullptr;
    std::string name;
    forEachKey(*text, "Application", [&](std::string_view key, std::string_view value) {
        // The first name that is not empty wins; repeated keys are ignored.
        if (key == "name" && name.empty())
            name = value;
    });
    return name.empty() ? nullptr : index_.byId(name + ".desktop");
}

const DesktopEntry* ProcAppDirectory::byLaunchedDesktopFile(const std::string& dir, int32_t pid) const
{
    // The values found below are views into this string, so it must stay unchanged until they have
    // been used.
    std::string environ;
    if (!readRegularFile(dir + "environ", environ, kProcEnvironLimit, Links::DoNotFollow))
        return nullptr;
    // Children inherit the variables; only the launched process itself is meant.
    const std::optional<std::string_view> launchedPid = environValue(environ, "GIO_LAUNCHED_DESKTOP_FILE_PID");
    const std::optional<std::string_view> file = environValue(environ, "GIO_LAUNCHED_DESKTOP_FILE");
    // A pid that does not parse has no value, and so never equals `pid`.
    if (!launchedPid || !file || parseDecimal(*launchedPid) != pid)
        return nullptr;
    // The exact file first, then its name as an id: "/opt/x/foo.desktop" is looked up again as
    // "foo.desktop".
    if (const DesktopEntry* entry = index_.byFile(*file))
        return entry;
    return index_.byId(baseName(*file));
}

const DesktopEntry* ProcAppDirectory::byExecutable(const std::string& dir) const
{
    const std::optional<std::string> executable = readExecutable(dir);
    return executable ? index_.byExecutable(*executable) : nullptr;
}
