// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

// How every file that another process or the user's data controls is read:
// anything under /proc/<pid>/, desktop entries, icon files, cgroup files.
// The open never waits (O_NONBLOCK), so a FIFO or a device at the path costs
// nothing; only a regular file is read (procfs files are regular files that
// report size 0, so the size is learnt by reading); a file holding more than
// `limit` bytes is not read at all.
enum class Links { Follow, DoNotFollow };

// The whole file into `out` (its storage reused). False when the path is not a
// regular file, cannot be opened or read, or holds more than `limit` bytes; `out`
// is then empty.
bool readRegularFile(const std::string& path, std::string& out, size_t limit, Links links = Links::Follow);

// The same for a process's stat, status or cgroup file, at `path` under the
// open directory `dirFd`, in three system calls where the above takes five:
// procfs makes each of these files whole at its first read (unlike files it
// lists record by record, such as maps), so a read that leaves room in the
// buffer has had all of it; and it is a regular file, so it is not checked for
// being one. Anything else at the path costs no more than the above: the open
// never waits (a FIFO reads as empty), a link is not followed, and more than
// `limit` bytes is refused.
bool readProcFile(int dirFd, const char* path, std::string& out, size_t limit);
