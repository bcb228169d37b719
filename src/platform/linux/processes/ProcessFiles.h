// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Caps on what a process's own files may hold: more is not read.
constexpr size_t kProcFileLimit = 64 * 1024;  // stat, status, cgroup, .flatpak-info
constexpr size_t kProcEnvironLimit = 1024 * 1024;
constexpr size_t kSmapsRollupLimit = 16 * 1024;  // about 1 KiB as kernels write it

// The target of a symbolic link; nullopt when it cannot be read.
std::optional<std::string> readLink(const std::string& path);

// The path of a process's program, from its /proc/<pid>/ folder (with the
// slash); nullopt when it cannot be read. A program replaced on disk since it
// started (an upgrade) still gives its old path.
std::optional<std::string> readExecutable(const std::string& procDir);

// A non-negative decimal integer filling the whole text; nullopt otherwise.
std::optional<int64_t> parseDecimal(std::string_view text);

// The fields of /proc/<pid>/stat the scanner uses. The name sits in parentheses
// and may itself hold spaces, parentheses or newlines, so the fields after it
// are counted from the last ')'.
struct ProcStat {
    std::string_view name;
    int32_t parent = 0;
    int32_t session = 0;
    uint64_t startTime = 0;  // field 22, clock ticks after boot
};
std::optional<ProcStat> parseProcStat(std::string_view text);

// The fields of /proc/<pid>/status the scanner uses. No RssAnon line means no
// user memory: a kernel thread or a zombie.
struct ProcStatus {
    uint32_t uid = 0;  // real uid
    std::optional<int32_t> ownPid;  // in its own pid namespace: the last NSpid field
    std::optional<int64_t> rssAnonKb;
    int64_t vmSwapKb = 0;
};
std::optional<ProcStatus> parseProcStatus(std::string_view text);

// A process's proportional share of the memory it holds privately, resident or
// swapped, in bytes, from /proc/<pid>/smaps_rollup: Pss_Anon + Pss_Shmem +
// SwapPss, a missing Pss_Shmem or SwapPss line counting as 0. Nothing without a
// Pss_Anon line (kernels before 5.9 have none): the share cannot be told apart
// from the process's share of file pages.
std::optional<int64_t> parseSmapsRollup(std::string_view text);
