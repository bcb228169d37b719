// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the memory reader through real files: the input is up to four files
// separated by NUL bytes (meminfo, pressure/memory, swaps, one zram mm_stat),
// written into a scratch /proc and /sys tree; a missing part is a missing file.
// The counters must equal what the line parsers make of the same text split
// by a plain reference split, and the snapshot must stay within its ranges.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "platform/linux/memory/LinuxMemoryReader.h"
#include "platform/linux/memory/MemoryFileParsers.h"
#include "core/MemoryReader.h"

namespace fs = std::filesystem;

namespace {

// The reader reads through a 4096-byte buffer and skips longer lines whole.
constexpr size_t kLongestLine = 4095;

// Set once by LLVMFuzzerInitialize and reused for each input, so a run must overwrite or remove
// all four files, or it would read text left by an earlier input.
fs::path scratchRoot;

void removeScratch() { fs::remove_all(scratchRoot); }

void writeFile(const fs::path& path, std::string_view text)
{
    // O_TRUNC matters because the files are reused: without it a shorter text would keep the tail
    // of the previous one. A short write aborts as well, since the reference would then parse text
    // the file does not hold.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        std::abort();
    ::close(fd);
}

// Gives the text's lines without their newline. Empty lines count, but a final newline adds none:
// "a\n\nb" gives "a", "" and "b", while "a\n" gives just "a".
template <typename OnLine>
void forEachReferenceLine(std::string_view text, OnLine&& onLine)
{
    while (!text.empty()) {
        const size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        // A line of 4095 bytes still goes through; one of 4096 is dropped whole, not cut, to match
        // the reader.
        if (line.size() <= kLongestLine)
            onLine(line);
        if (newline == std::string_view::npos)
            break;
        text.remove_prefix(newline + 1);
    }
}

// The sum is formed before it is capped, so both operands must be small enough for a + b to fit in
// int64_t. Capping at each line keeps the running total within kMaxCounterBytes for the next
// addition.
int64_t addCapped(int64_t a, int64_t b) { return std::min(a + b, kMaxCounterBytes); }

bool inRange(int64_t bytes) { return bytes >= 0 && bytes <= kMaxCounterBytes; }


}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // mkdtemp replaces the six X characters in place, so it needs a writable string rather than a
    // path.
    std::string root = (fs::temp_directory_path() / "lumora-fuzz-XXXXXX").string();
    if (!::mkdtemp(root.data()))
        std::abort();
    scratchRoot = root;
    fs::create_directories(scratchRoot / "proc/pressure");
    fs::create_directories(scratchRoot / "sys/block/zram0");
    // Runs on a normal exit only; std::abort skips it and leaves the tree in place.
    std::atexit(removeScratch);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fs::path files[] = {"proc/meminfo", "proc/pressure/memory", "proc/swaps",
                              "sys/block/zram0/mm_stat"};
    std::vector<std::string_view> parts;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    // "a", NUL, "b" gives two parts, so swaps and mm_stat will be missing files. A trailing NUL
    // gives an empty part, which is an empty file rather than a missing one. Anything after a
    // fourth NUL is ignored.
    while (parts.size() < std::size(files)) {
        const size_t nul = rest.find('\0');
        parts.push_back(rest.substr(0, nul));
        if (nul == std::string_view::npos)
            break;
        rest.remove_prefix(nul + 1);
    }
    for (size_t i = 0; i < std::size(files); ++i) {
        if (i < parts.size())
            writeFile(scratchRoot / files[i], parts[i]);
        else
            fs::remove(scratchRoot / files[i]);
    }

    const MemoryCounters read = readMemoryCounters((scratchRoot / "proc").c_str(),
                                                   (scratchRoot / "sys").c_str(), 0);

    MemoryCounters expected;
    // Pads with empty views, which yield no lines, so a missing file must leave its counters at
    // their defaults.
    parts.resize(std::size(files));
    forEachReferenceLine(parts[0], [&](std::string_view line) { parseMeminfoLine(line, expected); });
    forEachReferenceLine(parts[1], [&](std::string_view line) { parsePressureLine(line, expected); });
    // The first two parsers write into expected themselves; the swap and zram ones return one
    // line's amount, which is summed here.
    forEachReferenceLine(parts[2], [&](std::string_view line) {
        expected.diskSwapUsed = addCapped(expected.diskSwapUsed, diskSwapUsedOf(line));
    });
    forEachReferenceLine(parts[3], [&](std::string_view line) {
        expected.zramUsed = addCapped(expected.zramUsed, zramMemUsedOf(line));
    });
    check(read == expected, "counters differ from the lines read one by one");

    // An optional counter that is absent counts as 0 here, which is in range.
    for (const int64_t bytes : {read.memTotal, read.memFree, read.memAvailable.value_or(0),
                                read.anonPages, read.shmem, read.activeFile, read.inactiveFile,
                                read.kReclaimable.value_or(0), read.sReclaimable, read.zswap,
                                read.zswapped, read.zramUsed, read.diskSwapUsed})
        check(inRange(bytes), "counter out of range");

    const MemorySnapshot snapshot = MemoryReader::snapshotOf(read);
    for (const int64_t bytes : {snapshot.total, snapshot.app, snapshot.wired, snapshot.compressed,
                                snapshot.cached, snapshot.swapUsed, snapshot.freeBytes()})
        check(bytes >= 0, "negative byte count in the snapshot");
    check(snapshot.pressureLevel == 1 || snapshot.pressureLevel == 2 || snapshot.pressureLevel == 4,
          "pressure level");
    const double percent = snapshot.usedPercent();
    // NaN is the one value that differs from itself, so this comparison fails for it alone.
    check(percent == percent, "used percentage is NaN");
    static_cast<void>(snapshot.usedPercentRounded());
    static_cast<void>(snapshot.health());
    return 0;
}
