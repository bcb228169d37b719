#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The fields of /proc/<pid>/stat that identify a process and its parent.
struct ProcessStat {
    int32_t ppid = 0;
    uint64_t startTime = 0;  // clock ticks since boot
    bool operator==(const ProcessStat&) const = default;
};

// The command name in parentheses may hold anything, ')' and spaces included,
// so the fields are counted from the last ')'.
std::optional<ProcessStat> parseProcessStat(std::string_view text);
std::optional<ProcessStat> readProcessStat(int32_t pid, const std::string& procRoot = "/proc");
