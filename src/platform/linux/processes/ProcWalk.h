// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/processes/ProcessCache.h"
#include "platform/linux/processes/ProcessFiles.h"
#include "core/ProcessRecord.h"

// Reads the processes of one user (by real uid) from a /proc tree (the live
// one, or a fixture in tests). With a cache, a process's cgroup file is read
// only the first time it is met.
class ProcReader {
public:
    ProcReader(const std::string& procRoot, uint32_t uid, ProcessCache* cache = nullptr);
    ~ProcReader();
    ProcReader(const ProcReader&) = delete;
    ProcReader& operator=(const ProcReader&) = delete;

    // Nothing for another user's process, one that has no user memory (a kernel
    // thread, a zombie), has gone, or cannot be read.
    std::optional<ProcessRecord> read(int32_t pid);

private:
    bool readFile(int32_t pid, const char* name, std::string& out);
    std::string readAppUnit(int32_t pid);

    int rootFd_;  // the /proc tree, which files are opened under
    uint32_t uid_;
    ProcessCache* cache_;
    std::string path_, stat_, status_, cgroup_;  // reused between reads
};

// The parsed stat file of one process; nothing when it has gone or cannot be read.
std::optional<ProcStat> readProcStat(int32_t pid, const std::string& procRoot = "/proc");

// The parsed status file of one process; nothing when it has gone or cannot be read.
std::optional<ProcStatus> readProcStatus(int32_t pid, const std::string& procRoot = "/proc");

// The pids of a /proc tree; empty when it cannot be listed.
std::vector<int32_t> listPids(const std::string& procRoot);

// Every process of user `uid` in a /proc tree that holds user memory, each
// footprint its status footprint (readProcessesWithShares() gives shares); empty
// when it cannot be listed. A cache given keeps what it learnt of these
// processes and forgets the others.
std::vector<ProcessRecord> readProcesses(const std::string& procRoot, uint32_t uid, ProcessCache* cache = nullptr);
