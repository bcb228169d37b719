// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the parsers of a process's own files, whose text the process itself
// controls in part (its name may hold spaces, parentheses and newlines). The
// input is up to five texts separated by NUL bytes: stat, status, cgroup, a
// Flatpak sandbox's .flatpak-info and smaps_rollup.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/linux/processes/AppUnit.h"
#include "platform/linux/desktop-entries/KeyFile.h"
#include "platform/linux/processes/ProcessFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string_view> parts;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (parts.size() < 5) {
        const size_t nul = rest.find('\0');
        parts.push_back(rest.substr(0, nul));
        rest.remove_prefix(nul == std::string_view::npos ? rest.size() : nul + 1);
    }

    if (const auto stat = parseProcStat(parts[0])) {
        // The name is a view into the file's text, between its parentheses.
        const bool inside = stat->name.data() >= parts[0].data()
            && stat->name.data() + stat->name.size() <= parts[0].data() + parts[0].size();
        if (!inside) {
            std::fprintf(stderr, "broken: the process name points outside its stat text\n");
            std::abort();
        }
    }
    static_cast<void>(parseProcStatus(parts[1]));
    static_cast<void>(appUnitOf(unitCgroupPath(parts[2])));
    forEachKey(parts[3], "Application", [](std::string_view key, std::string_view value) {
        static_cast<void>(unescapeValue(key));
        static_cast<void>(unescapeValue(value));
    });
    if (const auto share = parseSmapsRollup(parts[4]); share && *share < 0) {
        std::fprintf(stderr, "broken: a negative share\n");
        std::abort();
    }
    return 0;
}
