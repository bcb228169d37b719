// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace {

// Reads until end of file or until more than `limit` bytes have come. With
// `shortReadEnds`, a read that leaves room in the buffer is taken for the end.
bool readAll(int fd, std::string& out, size_t limit, bool shortReadEnds = false)
{
    constexpr size_t kFirstChunk = 4096;
    // The buffer starts at whatever storage the caller already holds, but at least 4096 bytes, or
    // limit + 1 when that is less. The extra byte is what shows a file to be over the limit rather
    // than exactly at it.
    out.resize(std::max(out.capacity(), std::min(kFirstChunk, limit + 1)));
    size_t length = 0;
    for (;;) {
        if (length == out.size()) {
            // A full buffer is refused once it holds more than the limit, and doubled otherwise.
            // With a limit of 10000 the sizes run 4096, 8192, 10001, and filling the last one
            // proves the file too long.
            if (length > limit)
                return false;
            out.resize(std::min(limit + 1, out.size() * 2));
        }
        const ssize_t n = ::read(fd, out.data() + length, out.size() - length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        length += static_cast<size_t>(n);
        if (shortReadEnds && length < out.size())
            break;
    }
    if (length > limit)
        return false;
    out.resize(length);
    return true;
}

}  // namespace

bool readRegularFile(const std::string& path, std::string& out, size_t limit, Links links)
{
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    if (links == Links::DoNotFollow)
        flags |= O_NOFOLLOW;
    const int fd = ::open(path.c_str(), flags);
    bool ok = false;
    if (fd >= 0) {
        struct stat st;
        // fstat looks at the opened descriptor, so the file checked is the file read. A large
        // reported size is refused before any reading, while readAll still counts the bytes, since
        // the file may grow or report 0.
        ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) <= limit
            && readAll(fd, out, limit);
        ::close(fd);
    }
    if (!ok)
        out.clear();
    return ok;
}

bool readProcFile(int dirFd, const char* path, std::string& out, size_t limit)
{
    const int fd = ::openat(dirFd, path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    const bool ok = fd >= 0 && readAll(fd, out, limit, true);
    if (fd >= 0)
        ::close(fd);
    if (!ok)
        out.clear();
    return ok;
}
