// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

// Reads files through other processes' roots (/proc/<pid>/root/...). Such a
// root may sit on a file system that never answers (a hung FUSE or network
// mount behind a sandbox), where even opening a file blocks for good. Each read
// runs on a worker thread and is waited for only up to a timeout; a worker that
// misses it is left behind, a fresh one takes the next read, and the process
// whose root did not answer is not asked again. After a few such workers no
// more reads are tried. Safe to call from several threads.
class SandboxRootReader {
public:
    // How one file is read; the real one is readRegularFile without following links.
    using ReadFile = std::function<bool(const std::string& path, std::string& out)>;

    SandboxRootReader(ReadFile read, std::chrono::milliseconds timeout);
    ~SandboxRootReader();
    SandboxRootReader(const SandboxRootReader&) = delete;
    SandboxRootReader& operator=(const SandboxRootReader&) = delete;

    // The file's text; nothing when it cannot be read or did not come in time.
    // `process` (pid, start time) names whose root it lies in.
    std::optional<std::string> read(const std::string& path, std::pair<int32_t, uint64_t> process);

    // The reader of this session: .flatpak-info and the like, capped in size.
    static SandboxRootReader& session();

private:
    struct Worker;
    static constexpr int kMaxStuckWorkers = 4;

    std::mutex mutex_;  // one read at a time
    const ReadFile readFile_;
    const std::chrono::milliseconds timeout_;
    std::shared_ptr<Worker> worker_;
    std::set<std::pair<int32_t, uint64_t>> unanswering_;
    int stuckWorkers_ = 0;
};
