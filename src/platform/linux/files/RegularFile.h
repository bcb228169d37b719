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
