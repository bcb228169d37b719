// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/desktop-entries/KeyFile.h"

namespace {

// Splits INI-style text in one pass without copying it: the front line is cut off the view,
// trimmed, and passed to the visitor as two views into the caller's text, valid only as long as
// that text is. Undoing escapes is a separate step, left to callers that want a value as a string.
std::string_view trim(std::string_view s)
{
    const size_t start = s.find_first_not_of(" \t\r");
    if (start == std::string_view::npos)
        return {};
    const size_t end = s.find_last_not_of(" \t\r");
    return s.substr(start, end - start + 1);
}

}  // namespace

void forEachKey(std::string_view text, std::string_view group,
                const std::function<void(std::string_view key, std::string_view value)>& visit)
{
    bool inGroup = false;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = trim(text.substr(0, end));
        // A last line without a newline has end == text.size(); the min keeps end + 1 within the
        // view.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty() || line.front() == '#' || line.size() > kKeyFileLineLimit)
            continue;
        if (line.front() == '[') {
            if (inGroup)
                return;
            inGroup = line.size() == group.size() + 2 && line.back() == ']' && line.substr(1, group.size()) == group;
            continue;
        }
        // Split at the first '=', so a value may hold more: "Exec=a --b=c" gives "a --b=c".
        const size_t equals = line.find('=');
        if (!inGroup || equals == std::string_view::npos)
            continue;
        visit(trim(line.substr(0, equals)), trim(line.substr(equals + 1)));
    }
}

std::string unescapeValue(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        // A lone backslash at the end has nothing to escape and is kept.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i]) {
        case 's': out += ' '; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        default: out += '\\'; out += value[i]; break;  // not a string escape: keep it for Exec
        }
    }
    return out;
}
