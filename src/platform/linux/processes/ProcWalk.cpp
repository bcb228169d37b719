// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/processes/ProcWalk.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>

#include "platform/linux/files/RegularFile.h"
#include "platform/linux/processes/AppUnit.h"
#include "platform/linux/processes/ProcessFiles.h"

// Reads process records from a /proc tree, one pid at a time through ProcReader or a user's whole
// set through readProcesses(). A ProcReader opens the tree once, opens files relative to that
// descriptor and reuses its text buffers, so two threads must not share one without a lock. read()
// goes from status to stat to cgroup and stops early at a process it does not want. readProcStat()
// and readProcStatus() parse a single file and filter by no user.
ProcReader::ProcReader(const std::string& procRoot, uint32_t uid, ProcessCache* cache)
    : rootFd_(::open(procRoot.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)), uid_(uid), cache_(cache)
{
}

ProcReader::~ProcReader()
{
    if (rootFd_ >= 0)
        ::close(rootFd_);
}

bool ProcReader::readFile(int32_t pid, const char* name, std::string& out)
{
    path_ = std::to_string(pid);
    path_ += '/';
    path_ += name;
    // A tree that failed to open shows up here, as files that cannot be read.
    return rootFd_ >= 0 && readProcFile(rootFd_, path_.c_str(), out, kProcFileLimit);
}

std::optional<ProcessRecord> ProcReader::read(int32_t pid)
{
    // The status file first: it alone rules out other users' processes and
    // kernel threads, whose stat file is then never read.
    if (!readFile(pid, "status", status_))
        return std::nullopt;
    const std::optional<ProcStatus> status = parseProcStatus(status_);
    // The order is the point: stat is read only once the other tests have passed. RssAnon has to
    // be present, but a value of 0 is accepted.
    if (!status || status->uid != uid_ || !status->rssAnonKb || !readFile(pid, "stat", stat_))
        return std::nullopt;
    const std::optional<ProcStat> stat = parseProcStat(stat_);
    if (!stat)
        return std::nullopt;

    ProcessRecord record;
    record.handle = {pid, stat->startTime, status->uid};
    record.parent = stat->parent;
    record.session = stat->session;
    // The status file counts in kB: 2000 resident and 48 swapped give 2048 * 1024 = 2097152 bytes.
    record.statusFootprint = (*status->rssAnonKb + status->vmSwapKb) * 1024;
    record.footprint = record.statusFootprint;
    // Pid 1 can bear the same name, but it is the system's manager and not a user's.
    record.userManager = stat->name == "systemd" && pid != 1;
    // The name is part of the identity, so a process that executes another program has its cgroup
    // read again.
    if (cache_)
        record.appUnit = cache_->appUnit({pid, stat->startTime, stat->name}, [&] { return readAppUnit(pid); });
    else
        record.appUnit = readAppUnit(pid);
    return record;
}

std::string ProcReader::readAppUnit(int32_t pid)
{
    // Without its cgroup the process is simply charged as if it were in no unit.
    if (!readFile(pid, "cgroup", cgroup_))
        return {};
    // A unit of another user's manager (a process started with su or sudo into
    // someone else's session) is not this user's application.
    const std::string_view path = unitCgroupPath(cgroup_);
    // `path` is a view into cgroup_, which the next read overwrites; the key returned is a string
    // of its own.
    std::optional<AppUnit> unit = appUnitOf(path);
    return unit && inUserTree(path, uid_) ? std::move(unit->key) : std::string();
}

std::optional<ProcStat> readProcStat(int32_t pid, const std::string& procRoot)
{
    std::string text;
    if (!readRegularFile(procRoot + '/' + std::to_string(pid) + "/stat", text, kProcFileLimit, Links::DoNotFollow))
        return std::nullopt;
    return parseProcStat(text);
}

std::optional<ProcStatus> readProcStatus(int32_t pid, const std::string& procRoot)
{
    std::string text;
    if (!readRegularFile(procRoot + '/' + std::to_string(pid) + "/status", text, kProcFileLimit, Links::DoNotFollow))
        return std::nullopt;
    return parseProcStatus(text);
}

std::vector<int32_t> listPids(const std::string& procRoot)
{
    std::vector<int32_t> pids;
    DIR* dir = ::opendir(procRoot.c_str());
    if (!dir)
        return pids;
    while (const dirent* entry = ::readdir(dir)) {
        // Other names in /proc, such as "self", do not parse as a number and are skipped.
        const std::optional<int64_t> pid = parseDecimal(entry->d_name);
        if (pid && *pid > 0 && *pid <= INT32_MAX)
            pids.push_back(static_cast<int32_t>(*pid));
    }
    ::closedir(dir);
    return pids;
}

std::vector<ProcessRecord> readProcesses(const std::string& procRoot, uint32_t uid, ProcessCache* cache)
{
    const std::vector<int32_t> pids = listPids(procRoot);
    std::vector<ProcessRecord> records;
    records.reserve(pids.size());
    ProcReader reader(procRoot, uid, cache);
    for (int32_t pid : pids) {
        // A process may exit between the listing and this read; it is then left out.
        if (std::optional<ProcessRecord> record = reader.read(pid))
            records.push_back(std::move(*record));
    }
    // Takes the pids listed, not the records read, so a process whose read failed this time keeps
    // its entry. A tree that cannot be listed gives no pids and so empties the cache.
    if (cache)
        cache->keepOnly(pids);
    return records;
}
