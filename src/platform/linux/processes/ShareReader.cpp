// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/processes/ShareReader.h"

#include <fcntl.h>
#include <unistd.h>


#include "platform/linux/files/RegularFile.h"
#include "platform/linux/processes/ProcWalk.h"
#include "platform/linux/processes/ProcessFiles.h"

ShareReader::ShareReader(const std::string& procRoot)
    : rootFd_(::open(procRoot.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC))
{
}

ShareReader::~ShareReader()
{
    if (rootFd_ >= 0)
        ::close(rootFd_);
}

std::optional<int64_t> ShareReader::read(const ProcessHandle& process)
{
    if (rootFd_ < 0)
        return std::nullopt;
    // Both files through one open directory of the process: the directory
    // stays with the process it was opened for, so once the start time
    // matches, the share read is that very process's, even if its pid is
    // taken by another meanwhile.
    const int dirFd = ::openat(rootFd_, std::to_string(process.pid).c_str(),
                               O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirFd < 0)
        return std::nullopt;
    std::optional<int64_t> share;
    if (readProcFile(dirFd, "stat", stat_, kProcFileLimit)) {
        const std::optional<ProcStat> stat = parseProcStat(stat_);
        if (stat && stat->startTime == process.startTime && readProcFile(dirFd, "smaps_rollup", rollup_, kSmapsRollupLimit))
            share = parseSmapsRollup(rollup_);
    }
    ::close(dirFd);
    return share;
}

std::vector<ProcessRecord> readProcessesWithShares(const std::string& procRoot, uint32_t uid, ProcessShares& shares,
                                                   ProcessCache* cache)
{
    const double start = steadySeconds();
    std::vector<ProcessRecord> processes = readProcesses(procRoot, uid, cache);
    const double earned = steadySeconds() - start;
    ShareReader reader(procRoot);
    shares.update(processes, earned, [&reader](const ProcessHandle& p) { return reader.read(p); });
    return processes;
}

ProcessShares& sessionShares()
{
    static ProcessShares shares(steadySeconds);
    return shares;
}
