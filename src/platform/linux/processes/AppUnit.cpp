// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/processes/AppUnit.h"

#include <algorithm>
#include <vector>

#include "core/Text.h"

namespace {

// Turns the text of /proc/<pid>/cgroup into the application unit a process runs in, by string work
// alone. unitCgroupPath() picks one path out of the text; appUnitOf() walks that path from its end
// to the innermost unit and hands the name to appIdOf() or snapIdOf(), which rely on the prefix
// and suffix it has checked. inUserTree() looks at the same path separately, so a caller that
// cares whose unit it is must ask both.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isHexDigit(char c)
{
    return hexValue(c) >= 0;
}

bool isHex(std::string_view s)
{
    // all_of() is true for an empty range, so the empty part after a trailing '-' has to be ruled
    // out first.
    return !s.empty() && std::all_of(s.begin(), s.end(), isHexDigit);
}

// Undoes systemd's unit-name escaping: "\x2d" stands for '-', and so on.
std::string unescape(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // A sequence cut short or without two hex digits is no escape: its backslash is copied as
        // it stands.
        if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x' && isHexDigit(s[i + 2]) && isHexDigit(s[i + 3])) {
            // For "\x2d": 2 * 16 + 13 = 45, the code of '-'.
            out += static_cast<char>(hexValue(s[i + 2]) * 16 + hexValue(s[i + 3]));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool looksLikeUuid(std::string_view s)
{
    if (s.size() != 36)
        return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? s[i] != '-' : !isHexDigit(s[i]))
            return false;
    }
    return true;
}

// "app-<...>.scope" / "app-<...>.service"; the parts are escaped, so '-' separates them.
std::optional<std::string> appIdOf(std::string_view unit)
{
    const bool scope = unit.ends_with(".scope");
    // "app-" is 4 characters, ".scope" 6 and ".service" 8. They cannot overlap, since the prefix
    // ends in '-' and the suffixes start with '.'.
    unit.remove_prefix(4);
    unit.remove_suffix(scope ? 6 : 8);
    if (!scope)
        unit = unit.substr(0, unit.find('@'));
    std::vector<std::string_view> parts = split(unit, '-');
    // "app-gnome-org.example.Editor-1234.scope" splits into three parts; dropping 1234 and then
    // gnome leaves org.example.Editor. The size checks keep a lone part, which must be the id
    // itself.
    if (scope && parts.size() >= 2 && isHex(parts.back()))
        parts.pop_back();  // the launch's random or pid suffix
    if (parts.size() >= 2)
        parts.erase(parts.begin());  // the launcher
    std::string id;
    for (std::string_view part : parts) {
        if (!id.empty())
            id += '-';
        // Unescaped only after the split, or a '-' inside a part would have been taken for a
        // separator.
        id += unescape(part);
    }
    if (id.empty())
        return std::nullopt;
    return id;
}

// "snap.<name>.<app>-<uuid>.scope": snapd names its desktop files <name>_<app>.desktop.
std::optional<std::string> snapIdOf(std::string_view unit)
{
    // Needs the caller's check for more than 11 characters: "snap.scope" has both the prefix and
    // the suffix, sharing one dot, but is only 10 long.
    unit.remove_prefix(5);
    unit.remove_suffix(6);
    // 37 is the '-' and a 36-character UUID. The UUID has dashes of its own, so cutting at the
    // last '-' would leave most of it behind.
    if (unit.size() > 37 && unit[unit.size() - 37] == '-' && looksLikeUuid(unit.substr(unit.size() - 36)))
        unit.remove_suffix(37);
    else
        unit = unit.substr(0, unit.rfind('-'));
    const size_t dot = unit.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == unit.size())
        return std::nullopt;
    return std::string(unit.substr(0, dot)) + '_' + std::string(unit.substr(dot + 1));
}

}  // namespace

std::string_view unitCgroupPath(std::string_view cgroupFile)
{
    std::string_view legacy;
    for (std::string_view line : split(cgroupFile, '\n')) {
        if (line.starts_with("0::"))
            return line.substr(3);
        const size_t colon = line.find(':');
        // 13 is the length of "name=systemd:". The path is only remembered here, because a "0::"
        // line further down still takes precedence.
        if (colon != std::string_view::npos && line.substr(colon + 1).starts_with("name=systemd:"))
            legacy = line.substr(colon + 1 + 13);
    }
    return legacy;
}

std::optional<AppUnit> appUnitOf(std::string_view cgroupPath)
{
    // The innermost unit: a unit may manage sub-groups of its own below it.
    size_t end = cgroupPath.size();
    while (end > 0) {
        const size_t slash = cgroupPath.rfind('/', end - 1);
        const size_t start = slash == std::string_view::npos ? 0 : slash + 1;
        const std::string_view name = cgroupPath.substr(start, end - start);
        const bool scope = name.ends_with(".scope");
        if (scope || name.ends_with(".service")) {
            std::optional<std::string> id;
            if (name.starts_with("app-"))
                id = appIdOf(name);
            else if (scope && name.starts_with("snap.") && name.size() > 11)
                id = snapIdOf(name);
            // A unit that is no application ends the search; the units around it are not tried.
            if (!id)
                return std::nullopt;
            return AppUnit{std::string(cgroupPath.substr(0, end)), std::move(*id)};
        }
        if (slash == std::string_view::npos)
            break;
        end = slash;
    }
    return std::nullopt;
}

bool inUserTree(std::string_view cgroupPath, uint32_t uid)
{
    // Whole segments are compared, so uid 100 does not match "user-1000.slice".
    const std::string slice = "user-" + std::to_string(uid) + ".slice";
    const std::string manager = "user@" + std::to_string(uid) + ".service";
    for (std::string_view segment : split(cgroupPath, '/')) {
        if (segment == slice || segment == manager)
            return true;
    }
    return false;
}
