// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/cleanup/ChunkWorker.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <climits>
#include <ctime>

#include "platform/linux/cleanup/RandomFill.h"
#include "core/MemoryCleaner.h"

namespace {

constexpr char request = 'c';
constexpr char filled = 'y';
constexpr char refused = 'n';
constexpr int workerFd = 3;

// Everything below up to workerMain runs in the forked child of a
// multi-threaded process: only async-signal-safe calls, no allocation.

bool setOomScoreAdj()
{
    const int fd = open("/proc/self/oom_score_adj", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    constexpr char value[] = "1000";
    const bool written = write(fd, value, sizeof value - 1) == sizeof value - 1;
    close(fd);
    return written;
}

bool mapFilledChunk(uint64_t seed)
{
    constexpr size_t bytes = MemoryCleaner::chunkBytes;
    void* chunk = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (chunk == MAP_FAILED)
        return false;
    madvise(chunk, bytes, MADV_HUGEPAGE);  // fewer faults; fine without
    fillRandom(static_cast<uint64_t*>(chunk), bytes / sizeof(uint64_t), seed);
    return true;
}

[[noreturn]] void workerMain(int fd, pid_t parent, uint64_t seed)
{
    // The fork came from the cleaner's thread, which blocks until the worker is
    // reaped, so its death means Lumora's.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(0);
    if (fd != workerFd)
        dup2(fd, workerFd);
    close_range(workerFd + 1, ~0U, 0);  // hold nothing of Lumora's open
    if (!setOomScoreAdj())
        _exit(0);  // without it the kernel might pick another victim: hold nothing
    for (uint64_t chunk = 0;; ++chunk) {
        pollfd order{.fd = workerFd, .events = POLLIN, .revents = 0};
        const int ready = poll(&order, 1, ChunkWorker::idleLimitMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready != 1)
            _exit(0);  // silence: Lumora is stopped or stuck; give the memory back
        char message = 0;
        const ssize_t got = read(workerFd, &message, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got != 1)
            _exit(0);
        const char reply = mapFilledChunk(seed ^ (chunk * 0x9e3779b97f4a7c15ULL)) ? filled : refused;
        if (send(workerFd, &reply, 1, MSG_NOSIGNAL) != 1)
            _exit(0);
    }
}

uint64_t randomSeed()
{
    uint64_t seed = 0;
    if (getrandom(&seed, sizeof seed, GRND_NONBLOCK) != sizeof seed)
        seed = static_cast<uint64_t>(getpid()) << 32 ^ static_cast<uint64_t>(time(nullptr));
    return seed;
}

}  // namespace

bool chunkFits(std::optional<int64_t> headroom)
{
    return !headroom || *headroom - MemoryCleaner::chunkBytes >= ChunkWorker::cgroupReserve;
}

ChunkWorker::ChunkWorker(std::function<std::optional<int64_t>()> headroom)
    : headroom_(std::move(headroom))
{
}

ChunkWorker::~ChunkWorker()
{
    release();
}

bool ChunkWorker::start()
{
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        return false;
    const uint64_t seed = randomSeed();
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        workerMain(fds[1], parent, seed);
    }
    close(fds[1]);
    if (child < 0) {
        close(fds[0]);
        return false;
    }
    pid_ = child;
    socket_ = fds[0];
    return true;
}

bool ChunkWorker::allocate(double deadline)
{
    if (!chunkFits(headroom_()))
        return false;
    if (pid_ == 0 && !start())
        return false;
    if (send(socket_, &request, 1, MSG_NOSIGNAL) != 1)
        return false;  // the worker has died, or was cut off
    char reply = 0;
    if (!awaitReply(reply, deadline)) {
        // Its late reply must never answer a later request; release() ends it.
        shutdown(socket_, SHUT_RDWR);
        return false;
    }
    return reply == filled;
}

bool ChunkWorker::awaitReply(char& reply, double deadline) const
{
    for (;;) {
        const double leftMs = std::ceil((deadline - steadySeconds()) * 1000.0);
        pollfd answer{.fd = socket_, .events = POLLIN, .revents = 0};
        const int ready = poll(&answer, 1, static_cast<int>(std::clamp(leftMs, 0.0, double{INT_MAX})));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready != 1)
            return false;
        const ssize_t got = recv(socket_, &reply, 1, MSG_DONTWAIT);
        if (got < 0 && errno == EINTR)
            continue;
        return got == 1;
    }
}

void ChunkWorker::release()
{
    if (pid_ == 0)
        return;
    // Unreaped, the child keeps its pid, so kill() cannot reach another process.
    kill(pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    close(socket_);
    pid_ = 0;
    socket_ = -1;
}
