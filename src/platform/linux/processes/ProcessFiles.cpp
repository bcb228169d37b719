// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/processes/ProcessFiles.h"

#include <unistd.h>

#include <charconv>
#include <climits>

#include "core/Text.h"

// Turns the contents of /proc files into names and numbers. readLink() and readExecutable() go to
// the file system; the parse functions work on text already read. parseProcStat() counts fields by
// position, while parseProcStatus() and parseSmapsRollup() pick theirs by key through
// forEachField(). Each returns nothing when a figure it cannot do without is missing or out of
// range.
std::optional<std::string> readLink(const std::string& path)
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
    // readlink() cuts a long target without an error, so a completely filled buffer may hold half
    // a path and is refused.
    if (n <= 0 || static_cast<size_t>(n) == sizeof buffer)
        return std::nullopt;
    return std::string(buffer, static_cast<size_t>(n));
}

std::optional<std::string> readExecutable(const std::string& procDir)
{
    std::optional<std::string> executable = readLink(procDir + "exe");
    // Linux adds this to the link once the program's file is removed, as an upgrade does under a
    // running process. "/usr/bin/foo (deleted)" becomes "/usr/bin/foo", which can still be
    // matched.
    constexpr std::string_view deleted = " (deleted)";
    if (executable && executable->ends_with(deleted))
        executable->resize(executable->size() - deleted.size());
    return executable;
}

std::optional<int64_t> parseDecimal(std::string_view text)
{
    const std::optional<int64_t> value = parseWhole<int64_t>(text);
    // Negative numbers are refused, so callers need to check only the upper bound.
    if (!value || *value < 0)
        return std::nullopt;
    return value;
}

namespace {

// The leading run of digits of a status value such as "\t  1234 kB".
std::optional<int64_t> leadingNumber(std::string_view value)
{
    const size_t start = value.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return std::nullopt;
    value.remove_prefix(start);
    // "1234 kB" is cut at the first character that is no digit, leaving "1234"; with digits only,
    // the whole value is taken.
    return parseDecimal(value.substr(0, value.find_first_not_of("0123456789")));
}

// Calls `visit(key, value)` for each "key: value" line of `text`.
template <typename Visit>
void forEachField(std::string_view text, Visit visit)
{
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        // The last line may have no newline; the bound keeps the removal within the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        const size_t colon = line.find(':');
        if (colon != std::string_view::npos)
            visit(line.substr(0, colon), line.substr(colon + 1));
    }
}

}  // namespace

std::optional<ProcStat> parseProcStat(std::string_view text)
{
    // A process name may itself hold spaces and parentheses, so it runs from the first '(' to the
    // last ')': "7 (a) b) S 1" gives "a) b". Splitting the whole line at spaces would shift every
    // later field.
    const size_t open = text.find('(');
    const size_t close = text.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        return std::nullopt;
    ProcStat stat;
    stat.name = text.substr(open + 1, close - open - 1);
    std::string_view rest = text.substr(close + 1);
    // Fields from 3 (state) on; 4 is the parent, 6 the session, 22 the start time.
    std::optional<int64_t> parent, session, startTime;
    for (int field = 3; field <= 22; ++field) {
        // Taken for the unused fields too, since each call moves `rest` on to the next one.
        const std::string_view value = nextToken(rest);
        if (field == 4)
            parent = parseDecimal(value);
        else if (field == 6)
            session = parseDecimal(value);
        else if (field == 22)
            startTime = parseDecimal(value);
    }
    // The upper bounds make the narrowing casts below exact.
    if (!parent || !session || !startTime || *parent > INT32_MAX || *session > INT32_MAX)
        return std::nullopt;
    stat.parent = static_cast<int32_t>(*parent);
    stat.session = static_cast<int32_t>(*session);
    stat.startTime = static_cast<uint64_t>(*startTime);
    return stat;
}

std::optional<ProcStatus> parseProcStatus(std::string_view text)
{
    ProcStatus status;
    bool haveUid = false, badUid = false;
    forEachField(text, [&](std::string_view key, std::string_view value) {
        if (key == "Uid") {
            // The line lists the real, effective, saved and file system uid; the leading number is
            // the real one.
            const std::optional<int64_t> uid = leadingNumber(value);
            badUid = badUid || !uid || *uid > UINT32_MAX;
            status.uid = static_cast<uint32_t>(uid.value_or(0));
            haveUid = true;
        } else if (key == "RssAnon") {
            // Stays without a value when the line is absent, which is how ProcReader::read()
            // recognises a process without user memory.
            status.rssAnonKb = leadingNumber(value);
        } else if (key == "VmSwap") {
            status.vmSwapKb = leadingNumber(value).value_or(0);
        } else if (key == "NSpid") {
            // One pid for each nested pid namespace, the innermost last: "\t4321\t7" gives 7. With
            // no separator, npos + 1 is 0 and the whole value is parsed.
            const std::optional<int64_t> pid = parseDecimal(value.substr(value.find_last_of(" \t") + 1));
            if (pid && *pid <= INT32_MAX)
                status.ownPid = static_cast<int32_t>(*pid);
        }
    });
    // Without a uid the process cannot be assigned to a user, so the whole status is refused; the
    // other fields may be missing.
    if (!haveUid || badUid)
        return std::nullopt;
    return status;
}

std::optional<int64_t> parseSmapsRollup(std::string_view text)
{
    int64_t anon = 0, shmem = 0, swap = 0;
    bool haveAnon = false, bad = false;
    forEachField(text, [&](std::string_view key, std::string_view value) {
        // File-backed pages are left out; only anonymous, shared and swapped memory is added up.
        int64_t* field = key == "Pss_Anon" ? &anon : key == "Pss_Shmem" ? &shmem : key == "SwapPss" ? &swap : nullptr;
        if (!field)
            return;
        const std::optional<int64_t> kb = leadingNumber(value);
        // Over 2^40 kB is no process's memory: a corrupt line, not a figure.
        bad = bad || !kb || *kb > (int64_t{1} << 40);
        *field = kb.value_or(0);
        haveAnon = haveAnon || field == &anon;
    });
    // Pss_Anon must be there; a missing Pss_Shmem or SwapPss counts as 0.
    if (!haveAnon || bad)
        return std::nullopt;
    // From kB to bytes: 1000 + 20 + 4 gives 1048576. With each figure at most 2^40, the result
    // stays far below the int64_t limit.
    return (anon + shmem + swap) * 1024;
}
