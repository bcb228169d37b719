/*
 * Reports progress as complete at once and frees nothing, returning 0.
 */
#include "probes/MemoryCleaner.h"

int64_t MemoryCleaner::run(const std::function<void(double)>& progress)
{
    progress(1.0);
    return 0;
}
