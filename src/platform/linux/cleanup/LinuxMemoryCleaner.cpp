// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/MemoryCleaner.h"

#include <chrono>
#include <thread>

#include "platform/linux/cleanup/CgroupMemory.h"
#include "platform/linux/cleanup/ChunkWorker.h"
#include "core/MemoryReader.h"

int64_t MemoryCleaner::run(const std::function<void(double)>& progress)
{
    // The cgroup directories are looked up once per run, their limits and usage again at each
    // call.
    ChunkWorker worker([cgroups = memoryCgroups("/proc/self")] { return cgroupHeadroom(cgroups); });
    // The callbacks refer to worker, so it must outlive them.
    const System system{
        .read = [] { return MemoryReader::read(); },
        .allocateChunk = [&worker](double deadline) { return worker.allocate(deadline); },
        .releaseAll = [&worker] { worker.release(); },
        .seconds = steadySeconds,
        .sleep = [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); },
    };
    return run(system, progress);
}
