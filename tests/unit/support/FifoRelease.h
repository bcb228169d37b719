// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>

// Runs `call` on a thread of its own and tells whether it returned within
// `deadline` while nothing wrote to the FIFO at `fifo`. A call still waiting in
// the FIFO's open is then let go, by opening it for writing, so a failing test
// ends instead of hanging.
inline bool returnsBesideAFifo(const std::string& fifo, const std::function<void()>& call,
                               std::chrono::seconds deadline = std::chrono::seconds(5))
{
    auto done = std::async(std::launch::async, call);
    if (done.wait_for(deadline) == std::future_status::ready)
        return true;
    for (int attempt = 0; attempt < 100 && done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready;
         ++attempt) {
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
    }
    return false;
}
