// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/memory/MemoryFileParsers.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "core/Text.h"

namespace {

// A whole token of decimal digits times unit, within [0, kMaxCounterBytes].
std::optional<int64_t> parseBytes(std::string_view token, int64_t unit)
{
    const std::optional<uint64_t> value = parseWhole<uint64_t>(token);
    if (!value || *value > static_cast<uint64_t>(kMaxCounterBytes / unit))
        return std::nullopt;
    return static_cast<int64_t>(*value) * unit;
}

bool isInteger(std::string_view token)
{
    return parseWhole<long>(token).has_value();
}

using MeminfoField = void (*)(MemoryCounters&, int64_t);

MeminfoField meminfoField(std::string_view key)
{
    struct Entry { std::string_view key; MeminfoField store; };
    static constexpr Entry entries[] = {
        {"MemTotal", [](MemoryCounters& c, int64_t v) { c.memTotal = v; }},
        {"MemFree", [](MemoryCounters& c, int64_t v) { c.memFree = v; }},
        {"MemAvailable", [](MemoryCounters& c, int64_t v) { c.memAvailable = v; }},
        {"AnonPages", [](MemoryCounters& c, int64_t v) { c.anonPages = v; }},
        {"Shmem", [](MemoryCounters& c, int64_t v) { c.shmem = v; }},
        {"Active(file)", [](MemoryCounters& c, int64_t v) { c.activeFile = v; }},
        {"Inactive(file)", [](MemoryCounters& c, int64_t v) { c.inactiveFile = v; }},
        {"KReclaimable", [](MemoryCounters& c, int64_t v) { c.kReclaimable = v; }},
        {"SReclaimable", [](MemoryCounters& c, int64_t v) { c.sReclaimable = v; }},
        {"Zswap", [](MemoryCounters& c, int64_t v) { c.zswap = v; }},
        {"Zswapped", [](MemoryCounters& c, int64_t v) { c.zswapped = v; }},
    };
    for (const Entry& entry : entries)
        if (entry.key == key)
            return entry.store;
    return nullptr;
}

}  // namespace

void parseMeminfoLine(std::string_view line, MemoryCounters& counters)
{
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return;
    const MeminfoField store = meminfoField(line.substr(0, colon));
    if (!store)
        return;
    std::string_view rest = line.substr(colon + 1);
    const std::optional<int64_t> bytes = parseBytes(nextToken(rest), 1024);
    // The unit is part of the shape: a line cut short loses it and is ignored.
    if (bytes && nextToken(rest) == "kB" && nextToken(rest).empty())
        store(counters, *bytes);
}

void parsePressureLine(std::string_view line, MemoryCounters& counters)
{
    const std::string_view kind = nextToken(line);
    std::optional<double>* target = kind == "some" ? &counters.someAvg10
                                  : kind == "full" ? &counters.fullAvg10
                                                   : nullptr;
    if (!target)
        return;
    constexpr std::string_view key = "avg10=";
    const std::string_view token = nextToken(line);
    if (!token.starts_with(key))
        return;
    const std::string_view number = token.substr(key.size());
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // avg60 must follow, so a line cut short inside avg10 is ignored.
    if (error == std::errc() && end == number.data() + number.size() && std::isfinite(value)
        && nextToken(line).starts_with("avg60="))
        *target = value;
}

int64_t diskSwapUsedOf(std::string_view line)
{
    // Filename Type Size Used Priority; the kernel escapes blanks in the name.
    const std::string_view name = nextToken(line);
    nextToken(line);  // partition or file
    const std::optional<int64_t> size = parseBytes(nextToken(line), 1024);
    const std::optional<int64_t> used = parseBytes(nextToken(line), 1024);
    const bool wellFormed = size && used && isInteger(nextToken(line)) && nextToken(line).empty();
    if (!wellFormed || name.starts_with("/dev/zram"))
        return 0;
    return *used;
}

int64_t zramMemUsedOf(std::string_view line)
{
    // orig_data_size compr_data_size mem_used_total mem_limit mem_used_max
    // same_pages pages_compacted [huge_pages [huge_pages_since]], sizes in bytes.
    std::optional<int64_t> sizes[3];
    for (auto& size : sizes)
        size = parseBytes(nextToken(line), 1);
    int fields = 3;
    while (!nextToken(line).empty())
        ++fields;
    // Every kernel prints at least seven fields: fewer means the line was cut short.
    return sizes[0] && sizes[1] && sizes[2] && fields >= 7 ? *sizes[2] : 0;
}
