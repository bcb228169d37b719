// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/processes/AppListing.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "core/Diagnostics.h"
#include "core/ProcessScanner.h"
#include "platform/linux/files/RegularFile.h"
#include "platform/linux/processes/ProcAppDirectory.h"
#include "platform/linux/processes/ProcessFiles.h"
#include "platform/linux/processes/ShareReader.h"

namespace {

// Text that other programs wrote (process names, desktop entries' names and
// file names) with control characters as '?': each fact keeps to its line, and
// no escape sequence reaches the user's terminal.
std::string printable(std::string text)
{
    // The parameter is unsigned because UTF-8 bytes from 0x80 up would be negative in a signed
    // char, fall below 0x20 and turn accented letters into question marks.
    std::replace_if(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }, '?');
    return text;
}

// The command name in /proc/<pid>/stat, as ps shows it; "?" once the process is gone.
std::string commandOf(const std::string& procRoot, int32_t pid)
{
    std::string stat;
    if (!readRegularFile(procRoot + '/' + std::to_string(pid) + "/stat", stat, kProcFileLimit, Links::DoNotFollow))
        return "?";
    const std::optional<ProcStat> parsed = parseProcStat(stat);
    return parsed ? printable(std::string(parsed->name)) : "?";
}

std::string processCount(long count)
{
    return std::to_string(count) + (count == 1 ? " process" : " processes");
}

// Where a process's figure comes from, so that it can be set beside other
// monitors' resident figures.
std::string shareNote(const ProcessRecord& p)
{
    // A missing age has two causes, and the footprint from the status file tells them apart: below
    // the threshold the share was not wanted, otherwise it could not be had. This test must come
    // first, or small processes would be called unreadable.
    if (!p.shareAge && p.statusFootprint < ProcessShares::smallFootprint)
        return "share not read: under " + mebibytes(ProcessShares::smallFootprint);
    if (!p.shareAge)
        return "share unreadable";
    // The age is rounded to whole seconds: 0.4 becomes 0 and prints "share read now", while 1.6
    // prints "share read 2 s ago".
    const long age = std::lround(*p.shareAge);
    return (age == 0 ? std::string("share read now") : "share read " + std::to_string(age) + " s ago") + "; "
        + mebibytes(p.statusFootprint) + " counting shared pages in full";
}

}  // namespace

std::string describeApps(const std::string& procRoot, uint32_t uid, int32_t selfPid, const DesktopIndex& index)
{
    ProcessShares shares(steadySeconds);
    // One set of records feeds the directory, the charging to owners and the lookup by pid, so the
    // figures in the text all belong to the same reading.
    const std::vector<ProcessRecord> processes = readProcessesWithShares(procRoot, uid, shares);
    const ProcAppDirectory directory(procRoot, uid, index, &processes);
    const FootprintsByOwner footprints = ProcessScanner::chargeToOwners(processes, directory, selfPid);
    const std::vector<AppUsage> apps = ProcessScanner::rankApps(footprints, directory);

    std::map<int32_t, const ProcessRecord*> byPid;
    // The map points into the vector, which is const and outlives it, so the pointers stay valid
    // to the end of the function.
    for (const ProcessRecord& p : processes)
        byPid.emplace(p.handle.pid, &p);

    std::string out = "Applications over " + mebibytes(ProcessScanner::sizeFloor) + ", heaviest first: "
        + std::to_string(apps.size()) + "\n";
    std::set<int32_t> listed;
    for (const AppUsage& app : apps) {
        // The id is a process's pid, the same kind of key that footprints uses; the set lets the
        // last section leave out owners already described.
        listed.insert(app.id);
        const std::optional<AppIdentity> identity = directory.find(app.id);
        out += "\n" + printable(app.name) + ": " + mebibytes(app.footprint.bytes) + " in "
            + processCount(app.footprint.count) + "\n";
        out += "  desktop entry: " + (identity ? printable(identity->entry) : "?") + "\n";
        out += "  matched by: " + (identity ? printable(identity->matchedBy) : "?") + ", at pid "
            + std::to_string(app.id) + "\n";
        std::vector<const ProcessRecord*> own;
        // at() throws for a pid that is not among the records, so the handles charged to an
        // application must come from this same reading.
        for (const ProcessHandle& charged : app.footprint.processes)
            own.push_back(byPid.at(charged.pid));
        std::sort(own.begin(), own.end(), [](const ProcessRecord* a, const ProcessRecord* b) {
            // Equal footprints fall back to the lower pid, which keeps the order the same from run
            // to run. Pids 20 and 9 at 300 bytes and pid 30 at 500 come out as 30, 9, 20.
            return a->footprint != b->footprint ? a->footprint > b->footprint : a->handle.pid < b->handle.pid;
        });
        for (const ProcessRecord* p : own) {
            // The command name is read only now, after the footprints, so a process that ended in
            // between keeps its figure but shows "?" as its name.
            out += "  pid " + std::to_string(p->handle.pid) + " " + commandOf(procRoot, p->handle.pid) + ": "
                + mebibytes(p->footprint) + " (" + shareNote(*p) + ")\n";
        }
    }

    std::vector<std::pair<int32_t, Footprint>> unmatched;
    for (const auto& [pid, footprint] : footprints) {
        // The floor is exclusive: an owner exactly at it is left out, as the "over" in the heading
        // says. What remains are heavy owners that rankApps did not return.
        if (footprint.bytes > ProcessScanner::sizeFloor && !listed.contains(pid))
            unmatched.emplace_back(pid, footprint);
    }
    std::sort(unmatched.begin(), unmatched.end(), [](const auto& a, const auto& b) {
        return a.second.bytes != b.second.bytes ? a.second.bytes > b.second.bytes : a.first < b.first;
    });
    if (!unmatched.empty())
        out += "\nNot listed: over " + mebibytes(ProcessScanner::sizeFloor) + ", but no named desktop entry matched\n";
    // Each figure here is the owner's whole charged total with its process count, set beside the
    // owner's own pid and command; the processes under it are not broken down as they are for
    // applications.
    for (const auto& [pid, footprint] : unmatched) {
        out += "  pid " + std::to_string(pid) + " " + commandOf(procRoot, pid) + ": " + mebibytes(footprint.bytes)
            + " in " + processCount(footprint.count) + "\n";
    }
    return out;
}
