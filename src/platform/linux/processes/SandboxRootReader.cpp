// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/processes/SandboxRootReader.h"

#include <condition_variable>
#include <system_error>
#include <thread>

#include "platform/linux/files/RegularFile.h"
#include "platform/linux/processes/ProcessFiles.h"

// One worker thread and the read handed to it; shared by the thread and the
// reader, so a worker left behind still has it.
struct SandboxRootReader::Worker {
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<std::string> path;  // the read asked for, until the worker takes it
    bool finished = false;
    bool ok = false;
    std::string text;
    bool leaving = false;  // left behind, or the reader has gone

    void serve(const ReadFile& readFile)
    {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return path || leaving; });
            if (leaving)
                return;
            const std::string asked = std::move(*path);
            path.reset();
            lock.unlock();
            std::string out;
            const bool read = readFile(asked, out);
            lock.lock();
            if (leaving)
                return;
            ok = read;
            text = std::move(out);
            finished = true;
            changed.notify_all();
        }
    }
};

SandboxRootReader::SandboxRootReader(ReadFile read, std::chrono::milliseconds timeout)
    : readFile_(std::move(read)), timeout_(timeout)
{
}

SandboxRootReader::~SandboxRootReader()
{
    if (worker_) {
        std::lock_guard lock(worker_->mutex);
        worker_->leaving = true;
        worker_->changed.notify_all();
    }
}

std::optional<std::string> SandboxRootReader::read(const std::string& path, std::pair<int32_t, uint64_t> process)
{
    std::lock_guard lock(mutex_);
    if (stuckWorkers_ >= kMaxStuckWorkers || unanswering_.contains(process))
        return std::nullopt;
    if (!worker_) {
        auto worker = std::make_shared<Worker>();
        try {
            std::thread([worker, read = readFile_] { worker->serve(read); }).detach();
        } catch (const std::system_error&) {
            return std::nullopt;
        }
        worker_ = std::move(worker);
    }
    Worker& worker = *worker_;
    std::unique_lock workerLock(worker.mutex);
    worker.path = path;
    worker.finished = false;
    worker.changed.notify_all();
    if (!worker.changed.wait_for(workerLock, timeout_, [&] { return worker.finished; })) {
        worker.leaving = true;
        workerLock.unlock();
        worker_.reset();
        unanswering_.insert(process);
        ++stuckWorkers_;
        return std::nullopt;
    }
    if (!worker.ok)
        return std::nullopt;
    return std::move(worker.text);
}

SandboxRootReader& SandboxRootReader::session()
{
    // A sandbox's own files answer in microseconds; half a second is a root that does not.
    static SandboxRootReader reader(
        [](const std::string& path, std::string& out) {
            return readRegularFile(path, out, kProcFileLimit, Links::DoNotFollow);
        },
        std::chrono::milliseconds(500));
    return reader;
}
