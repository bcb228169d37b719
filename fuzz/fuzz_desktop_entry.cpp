// Fuzzes the reading of desktop entries, which any user or package can write:
// the input's first line is the locale, the rest the file. The entry's Exec
// line then goes through the argument splitting that finds its program.
#include <cstdint>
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
    for (const std::string& argument : execArguments(entry.exec))
        static_cast<void>(isInterpreterOrLauncher(argument));
    static_cast<void>(isInterpreterOrLauncher(execProgram(entry.exec)));
    static_cast<void>(execProgram(entry.tryExec));
    return 0;
}
