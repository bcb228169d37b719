#include "core/MemoryCleaner.h"

#include <chrono>
#include <thread>

#include "platform/linux/cleanup/CgroupMemory.h"
#include "platform/linux/cleanup/ChunkWorker.h"
#include "core/MemoryReader.h"

int64_t MemoryCleaner::run(const std::function<void(double)>& progress)
{
    ChunkWorker worker([cgroups = memoryCgroups("/proc/self")] { return cgroupHeadroom(cgroups); });
    const System system{
        .read = [] { return MemoryReader::read(); },
        .allocateChunk = [&worker] { return worker.allocate(); },
        .releaseAll = [&worker] { worker.release(); },
        .seconds = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        },
        .sleep = [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); },
    };
    return run(system, progress);
}
