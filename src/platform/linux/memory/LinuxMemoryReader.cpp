// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/memory/LinuxMemoryReader.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "platform/linux/memory/MemoryFileParsers.h"
#include "core/MemoryReader.h"

// Everything here runs on every tick and inside the clean-up loop: stack
// buffers and plain system calls only, never the heap.

namespace {

// A path joined on the stack. One that does not fit is empty and opens nothing.
class Path {
public:
    Path(std::initializer_list<std::string_view> parts)
    {
        size_t length = 0;
        for (const std::string_view part : parts) {
            if (part.size() >= sizeof text_ - length) {
                length = 0;
                break;
            }
            std::memcpy(text_ + length, part.data(), part.size());
            length += part.size();
        }
        text_[length] = '\0';
    }
    const char* c_str() const { return text_; }

private:
    char text_[PATH_MAX];
};

// Calls onLine with each line of the file, without its newline; the last line
// counts even without one. A line longer than the buffer is skipped whole, and
// a read error drops the unfinished line. False when the file does not open.
template <typename OnLine>
bool forEachLine(const Path& path, OnLine&& onLine)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[4096];
    size_t pending = 0;     // an unfinished line at the front of the buffer
    bool skipping = false;  // inside a line that did not fit
    ssize_t got;
    while ((got = ::read(fd, buffer + pending, sizeof buffer - pending)) != 0) {
        if (got < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        const char* const end = buffer + pending + got;
        const char* start = buffer;
        while (const void* newline = std::memchr(start, '\n', end - start)) {
            if (!skipping)
                onLine(std::string_view(start, static_cast<const char*>(newline) - start));
            skipping = false;
            start = static_cast<const char*>(newline) + 1;
        }
        pending = end - start;
        if (pending == sizeof buffer) {
            skipping = true;
            pending = 0;
        } else {
            std::memmove(buffer, start, pending);
        }
    }
    ::close(fd);
    if (got == 0 && pending > 0 && !skipping)
        onLine(std::string_view(buffer, pending));
    return true;
}

bool isZramDevice(std::string_view name)
{
    constexpr std::string_view prefix = "zram";
    return name.size() > prefix.size() && name.starts_with(prefix)
        && std::all_of(name.begin() + prefix.size(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Calls onDevice with the name of each zram device in a /sys/block folder.
// getdents64 on a stack buffer: opendir would allocate.
template <typename OnDevice>
void forEachZramDevice(const Path& blockFolder, OnDevice&& onDevice)
{
    const int fd = ::open(blockFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    alignas(dirent64) char buffer[4096];
    ssize_t got;
    while ((got = ::getdents64(fd, buffer, sizeof buffer)) > 0) {
        for (ssize_t offset = 0; offset < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + offset);
            offset += entry->d_reclen;
            if (isZramDevice(entry->d_name))
                onDevice(std::string_view(entry->d_name));
        }
    }
    ::close(fd);
}

// Memory pressure where the user's desktop lives: the user's slice on cgroup v2
// (mounted at fs/cgroup, or at fs/cgroup/unified beside v1 controllers), else
// the whole machine's. Stalls of a group held inside its own memory limit
// still reach the machine's figure; they reach the slice only when they are
// the user's.
template <typename OnLine>
void forEachPressureLine(const char* procRoot, const char* sysRoot, uid_t uid, OnLine&& onLine)
{
    char digits[16];
    const std::string_view id(digits, std::to_chars(digits, digits + sizeof digits, uid).ptr - digits);
    for (const std::string_view mount : {"/fs/cgroup", "/fs/cgroup/unified"}) {
        if (forEachLine(Path{sysRoot, mount, "/user.slice/user-", id, ".slice/memory.pressure"}, onLine))
            return;
    }
    forEachLine(Path{procRoot, "/pressure/memory"}, onLine);
}

int64_t addCapped(int64_t a, int64_t b)
{
    return std::min(a + b, kMaxCounterBytes);
}

}  // namespace

MemoryCounters readMemoryCounters(const char* procRoot, const char* sysRoot, uid_t uid) noexcept
{
    MemoryCounters counters;
    forEachLine(Path{procRoot, "/meminfo"}, [&](std::string_view line) {
        parseMeminfoLine(line, counters);
    });
    forEachPressureLine(procRoot, sysRoot, uid, [&](std::string_view line) {
        parsePressureLine(line, counters);
    });
    forEachLine(Path{procRoot, "/swaps"}, [&](std::string_view line) {
        counters.diskSwapUsed = addCapped(counters.diskSwapUsed, diskSwapUsedOf(line));
    });
    forEachZramDevice(Path{sysRoot, "/block"}, [&](std::string_view device) {
        forEachLine(Path{sysRoot, "/block/", device, "/mm_stat"}, [&](std::string_view line) {
            counters.zramUsed = addCapped(counters.zramUsed, zramMemUsedOf(line));
        });
    });
    return counters;
}

MemorySnapshot MemoryReader::read() noexcept
{
    return snapshotOf(readMemoryCounters("/proc", "/sys", ::getuid()));
}

int64_t MemoryReader::pageSize() noexcept
{
    // A function-local static: initialised once, safely when two threads race.
    static const int64_t size = std::max<long>(0, ::sysconf(_SC_PAGESIZE));
    return size;
}
