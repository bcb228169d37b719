// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Has a ChunkWorker fill one chunk, writes the worker's pid (a binary pid_t) to
// stdout, then waits without a further request until killed; the worker's
// tests stop it to play a stopped Lumora. Exits 1 when the chunk cannot be had.
#include <unistd.h>

#include <optional>

#include "platform/linux/cleanup/ChunkWorker.h"

int main()
{
    ChunkWorker worker([] { return std::optional<int64_t>(); });
    if (!worker.allocate(steadySeconds() + 20))
        return 1;
    const pid_t pid = worker.pid();
    if (write(STDOUT_FILENO, &pid, sizeof pid) != sizeof pid)
        return 1;
    for (;;)
        pause();
}
