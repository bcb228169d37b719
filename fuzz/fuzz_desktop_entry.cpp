// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the reading of desktop entries, which any user or package can write:
// the input's first line is the locale, the rest the file. The entry's Exec
// line then goes through the argument splitting that finds its program. The
// name must come out bounded and without the controls that reorder text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/desktop-entries/DesktopFile.h"
#include "platform/linux/desktop-entries/DesktopIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const size_t newline = text.find('\n');
    const std::string_view locale = text.substr(0, newline);
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);

    const DesktopFile entry = parseDesktopFile(text, localeKeys(locale));
    if (entry.name.size() > 4 * kDisplayNameLimit || entry.name.find("\u202E") != std::string::npos
        || entry.name.find("\u2066") != std::string::npos) {
        std::fprintf(stderr, "broken: a name over the cap or with a bidi control\n");
        std::abort();
    }
    for (const std::string& argument : execArguments(entry.exec))
        static_cast<void>(isInterpreterOrLauncher(argument));
    static_cast<void>(isInterpreterOrLauncher(execProgram(entry.exec)));
    static_cast<void>(execProgram(entry.tryExec));
    return 0;
}
