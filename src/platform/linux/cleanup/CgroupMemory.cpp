// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/cleanup/CgroupMemory.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "core/Text.h"
#include "platform/linux/files/RegularFile.h"

namespace {

// mountinfo of a machine with many containers runs to a few hundred KiB.
constexpr size_t kMountinfoLimit = 4 * 1024 * 1024;
constexpr size_t kCgroupFileLimit = 64 * 1024;

// The lines of a small file; none when it cannot be read.
std::vector<std::string> linesOf(const std::string& path, size_t limit)
{
    std::string text;
    if (!readRegularFile(path, text, limit) || text.empty())
        return {};
    // Without this, the final newline would yield an empty last line.
    if (text.back() == '\n')
        text.pop_back();
    const std::vector<std::string_view> lines = split(text, '\n');
    // The views point into the local text, so they are copied into strings before it goes away.
    return {lines.begin(), lines.end()};
}

struct Mount {
    std::string root;        // the part of the hierarchy mounted there
    std::string mountPoint;
    bool unified = false;
};

// mountinfo writes space, tab, newline and backslash in paths as \ooo.
std::string unescapeOctal(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Needs three characters after the backslash: "\040" is octal 40, or 32, a space. Anything
        // that is not three octal digits is copied unchanged.
        if (text[i] == '\\' && i + 3 < text.size()) {
            int value = 0;
            const auto [end, error] = std::from_chars(text.data() + i + 1, text.data() + i + 4, value, 8);
            if (error == std::errc() && end == text.data() + i + 4) {
                out += static_cast<char>(value);
                i += 3;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The cgroup2 mount and the cgroup v1 mount that carries the memory controller.
std::vector<Mount> memoryMounts(const std::string& mountinfoPath)
{
    std::vector<Mount> mounts;
    for (const std::string& line : linesOf(mountinfoPath, kMountinfoLimit)) {
        // The number of optional fields before the dash varies, so the fields after it are counted
        // from the dash. In "36 25 0:31 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw" the root is
        // before[3], the mount point before[4], the type after[0] and the super options after[2].
        const size_t dash = line.find(" - ");
        if (dash == std::string::npos)
            continue;
        const std::vector<std::string_view> before = split(std::string_view(line).substr(0, dash), ' ');
        const std::vector<std::string_view> after = split(std::string_view(line).substr(dash + 3), ' ');
        if (before.size() < 5 || after.size() < 3)
            continue;
        const std::string_view type = after[0];
        const std::vector<std::string_view> options = split(after[2], ',');
        const bool memoryV1 = type == "cgroup" && std::count(options.begin(), options.end(), "memory") > 0;
        if (type == "cgroup2" || memoryV1)
            mounts.push_back({unescapeOctal(before[3]), unescapeOctal(before[4]), type == "cgroup2"});
    }
    return mounts;
}

// The process's path in the v2 hierarchy ("0::" line) or the v1 memory hierarchy.
std::optional<std::string> cgroupPath(const std::string& cgroupFile, bool unified)
{
    for (const std::string& line : linesOf(cgroupFile, kCgroupFileLimit)) {
        const size_t first = line.find(':');
        // With no first colon, first + 1 wraps to 0; the check below rejects that line. Only the
        // first two colons separate fields, so a path may contain more.
        const size_t second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos)
            continue;
        const std::string hierarchy = line.substr(0, first);
        const std::vector<std::string_view> controllers =
            split(std::string_view(line).substr(first + 1, second - first - 1), ',');
        // In "0::/user.slice" the colons are adjacent, which marks the v2 line. A v1 line such as
        // "4:cpu,memory:/a" matches by its controller list.
        const bool matches = unified
            ? hierarchy == "0" && second == first + 1
            : std::count(controllers.begin(), controllers.end(), "memory") > 0;
        if (matches)
            return line.substr(second + 1);
    }
    return std::nullopt;
}

// path below the mount's root, or nullopt when the mount does not show it.
std::optional<std::string> relativeTo(const std::string& path, const std::string& root)
{
    // Cutting off a root of "/" would take the path's leading slash with it.
    if (root == "/")
        return path;
    if (path.compare(0, root.size(), root) != 0)
        return std::nullopt;
    // The prefix must end at a path component: root "/box/ab" turns "/box/ab/x" into "/x" but must
    // not match "/box/abc".
    if (path.size() > root.size() && path[root.size()] != '/')
        return std::nullopt;
    return path.substr(root.size());
}

// A byte count from a cgroup file; nullopt for "max", a missing file or junk.
std::optional<int64_t> readBytes(const std::string& file)
{
    std::string text;
    if (!readRegularFile(file, text, kCgroupFileLimit))
        return std::nullopt;
    std::string_view rest = std::string_view(text).substr(0, text.find('\n'));
    return parseWhole<int64_t>(nextToken(rest));
}

std::optional<int64_t> headroomOf(const MemoryCgroup& cgroup)
{
    std::optional<int64_t> limit;
    std::optional<int64_t> usage;
    if (cgroup.unified) {
        const std::optional<int64_t> max = readBytes(cgroup.dir + "/memory.max");
        const std::optional<int64_t> high = readBytes(cgroup.dir + "/memory.high");
        // The lower of the two when both are set, else whichever is set: with max at 2 GiB and
        // high at 1 GiB the limit is 1 GiB.
        limit = max && high ? std::min(*max, *high) : max ? max : high;
        usage = readBytes(cgroup.dir + "/memory.current");
    } else {
        limit = readBytes(cgroup.dir + "/memory.limit_in_bytes");
        usage = readBytes(cgroup.dir + "/memory.usage_in_bytes");
    }
    if (!limit)
        return std::nullopt;
    // Negative when usage is already above the limit, as it can be with memory.high. Usage that
    // cannot be read counts as 0.
    return *limit - usage.value_or(0);
}

}  // namespace

std::vector<MemoryCgroup> memoryCgroups(const std::string& procDir, const std::string& fsRoot)
{
    std::vector<MemoryCgroup> cgroups;
    for (const Mount& mount : memoryMounts(procDir + "/mountinfo")) {
        // Looked up per mount, since a process may sit at different paths in the v1 and v2
        // hierarchies.
        const std::optional<std::string> path = cgroupPath(procDir + "/cgroup", mount.unified);
        const std::optional<std::string> relative = path ? relativeTo(*path, mount.root) : std::nullopt;
        if (!relative)
            continue;
        std::string below = *relative;
        // Each ancestor can have a limit of its own, so all are listed: "/a/b" adds the
        // directories for "/a/b", "/a" and finally the mount point itself.
        for (;;) {
            // Turns "/" into an empty string, the condition that ends the walk, and keeps double
            // slashes from giving one directory twice.
            while (!below.empty() && below.back() == '/')
                below.pop_back();
            cgroups.push_back({fsRoot + mount.mountPoint + below, mount.unified});
            if (below.empty())
                break;
            const size_t slash = below.rfind('/');
            below.erase(slash == std::string::npos ? 0 : slash);
        }
    }
    return cgroups;
}

std::optional<int64_t> cgroupHeadroom(const std::vector<MemoryCgroup>& cgroups)
{
    std::optional<int64_t> headroom;
    for (const MemoryCgroup& cgroup : cgroups) {
        // The tightest cgroup decides, wherever it is on the path; those without a limit are
        // passed over.
        if (const std::optional<int64_t> own = headroomOf(cgroup))
            headroom = headroom ? std::min(*headroom, *own) : *own;
    }
    return headroom;
}
