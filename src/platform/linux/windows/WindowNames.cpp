// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/windows/WindowNames.h"

#include <algorithm>

#include "platform/linux/desktop-entries/DesktopIndex.h"

namespace {

constexpr std::string_view kDesktopSuffix = ".desktop";

std::string_view withoutDesktopSuffix(std::string_view name)
{
    // Strips one suffix at most and minds its case: "foo.desktop" gives "foo", "foo.Desktop" stays
    // whole.
    if (name.ends_with(kDesktopSuffix))
        name.remove_suffix(kDesktopSuffix.size());
    return name;
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    // Bytes outside A to Z pass unchanged, whatever the locale, so other letters must match
    // exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // Given both ends, std::equal also compares lengths: "code" does not match "code-oss".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::vector<std::string> windowNamesOf(const DesktopEntry& entry)
{
    std::vector<std::string> names{std::string(withoutDesktopSuffix(entry.id))};
    if (!entry.startupWmClass.empty())
        names.push_back(entry.startupWmClass);
    names.insert(names.end(), entry.programs.begin(), entry.programs.end());
    return names;
}

bool appIdIsOneOf(std::string_view appId, const std::vector<std::string>& names)
{
    // Stripped before the empty test, so an app_id of just ".desktop" names nothing either. The
    // names are compared as they stand.
    appId = withoutDesktopSuffix(appId);
    return !appId.empty() && std::any_of(names.begin(), names.end(), [&](const std::string& name) {
        return equalIgnoringAsciiCase(appId, name);
    });
}
