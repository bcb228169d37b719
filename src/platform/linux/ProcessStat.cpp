/*
 * Reads a process's parent and start time from the text of its stat file. Reading and parsing are
 * separate, and a failure in either ends as nullopt, so a caller gets both numbers or nothing.
 */
#include "platform/linux/ProcessStat.h"

#include <charconv>
#include <fstream>
#include <iterator>

namespace {

// Fields after the command name: state is field 3, ppid 4, starttime 22.
constexpr int ppidIndex = 4 - 3;
// Index 0 is field 3, so ppid comes at 1 and starttime at 19.
constexpr int startTimeIndex = 22 - 3;

// Succeeds only when the whole field is a number: "12x" stops at the x and fails.
template <typename Number>
bool parseNumber(std::string_view field, Number& value)
{
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    return error == std::errc() && end == field.data() + field.size();
}

}  // namespace

std::optional<ProcessStat> parseProcessStat(std::string_view text)
{
    const size_t paren = text.rfind(')');
    if (paren == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = text.substr(paren + 1);
    ProcessStat stat;
    bool havePpid = false;
    for (int index = 0; index <= startTimeIndex; ++index) {
        const size_t begin = rest.find_first_not_of(" \n");
        if (begin == std::string_view::npos)
            return std::nullopt;
        rest.remove_prefix(begin);
        const std::string_view field = rest.substr(0, rest.find_first_of(" \n"));
        rest.remove_prefix(field.size());
        if (index == ppidIndex)
            havePpid = parseNumber(field, stat.ppid);
        if (index == startTimeIndex && havePpid && parseNumber(field, stat.startTime))
            return stat;
    }
    return std::nullopt;
}

// A process that has gone leaves the text empty, which has no ')' and so parses to nullopt.
std::optional<ProcessStat> readProcessStat(int32_t pid, const std::string& procRoot)
{
    std::ifstream in(procRoot + "/" + std::to_string(pid) + "/stat");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return parseProcessStat(text);
}
