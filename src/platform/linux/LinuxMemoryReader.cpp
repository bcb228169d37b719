/*
 * Returns a value-initialized snapshot; the page size is asked for once.
 */
#include "probes/MemoryReader.h"

#include <unistd.h>

MemorySnapshot MemoryReader::read()
{
    return {};
}

int64_t MemoryReader::pageSize()
{
    static const int64_t size = sysconf(_SC_PAGESIZE);
    return size;
}
