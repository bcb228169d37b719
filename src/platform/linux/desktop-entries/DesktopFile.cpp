// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/desktop-entries/DesktopFile.h"

#include <algorithm>
#include <optional>

#include "core/Text.h"
#include "platform/linux/desktop-entries/KeyFile.h"

namespace {

// The length of the UTF-8 sequence at the start of `text`; 1 for a stray byte
// or a lead byte whose continuation bytes are missing, so that no invalid byte
// can swallow the character after it.
size_t sequenceLength(std::string_view text)
{
    // Reads the first byte, so the text must not be empty. A lead byte of 0xC3 announces 2 bytes,
    // 0xE2 announces 3; continuation bytes and 0xF8 upwards count as 1.
    const auto lead = static_cast<unsigned char>(text[0]);
    const size_t length = lead >= 0xF8 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length > text.size())
        return 1;
    for (size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 1;
    }
    return length;
}

// U+061C, U+200E-U+200F, U+202A-U+202E and U+2066-U+2069: marks, embeddings,
// overrides and isolates.
bool isBidiControl(std::string_view sequence)
{
    constexpr std::string_view controls[] = {
        "\u061C", "\u200E", "\u200F", "\u202A", "\u202B", "\u202C", "\u202D",
        "\u202E", "\u2066", "\u2067", "\u2068", "\u2069"};
    return std::find(std::begin(controls), std::end(controls), sequence) != std::end(controls);
}

}  // namespace

std::string displayName(std::string_view name)
{
    std::string out;
    // A UTF-8 character takes at most 4 bytes, so a very long name does not reserve its full
    // length.
    out.reserve(std::min(name.size(), kDisplayNameLimit * 4));
    size_t characters = 0;
    while (!name.empty() && characters < kDisplayNameLimit) {
        const std::string_view sequence = name.substr(0, sequenceLength(name));
        name.remove_prefix(sequence.size());
        // Invalid bytes go too: kept, two of them around a removed control could
        // join into a control of their own.
        const bool invalid = sequence.size() == 1 && static_cast<unsigned char>(sequence[0]) >= 0x80;
        // Only kept characters count towards the limit, so removed ones do not shorten the name.
        if (!invalid && !isBidiControl(sequence)) {
            out += sequence;
            ++characters;
        }
    }
    return out;
}

DesktopFile parseDesktopFile(std::string_view text, const std::vector<std::string>& locales)
{
    DesktopFile file;
    // Flags rather than a test of the field: a first value that is empty or false must still win
    // over a later one.
    bool haveType = false, haveIcon = false, haveTryExec = false, haveExec = false, haveHidden = false;
    bool haveWmClass = false, haveDBusActivatable = false, haveNoDisplay = false;
    std::optional<size_t> nameRank;  // index into locales; locales.size() for the plain Name
    auto once = [](bool& seen, std::string& field, std::string_view value) {
        if (!seen)
            field = unescapeValue(value);
        seen = true;
    };
    auto onceTrue = [](bool& seen, bool& field, std::string_view value) {
        // Only the exact word counts; "True" and "1" give false.
        if (!seen)
            field = value == "true";
        seen = true;
    };
    forEachKey(text, "Desktop Entry", [&](std::string_view key, std::string_view value) {
        if (key == "Type") {
            once(haveType, file.type, value);
        } else if (key == "Icon") {
            once(haveIcon, file.icon, value);
        } else if (key == "TryExec") {
            once(haveTryExec, file.tryExec, value);
        } else if (key == "Exec") {
            once(haveExec, file.exec, value);
        } else if (key == "StartupWMClass") {
            once(haveWmClass, file.startupWmClass, value);
        } else if (key == "Hidden") {
            onceTrue(haveHidden, file.hidden, value);
        } else if (key == "NoDisplay") {
            onceTrue(haveNoDisplay, file.noDisplay, value);
        } else if (key == "DBusActivatable") {
            onceTrue(haveDBusActivatable, file.dbusActivatable, value);
        } else if (key.starts_with("Name")) {
            // A plain Name ranks behind every listed locale, so it is used only when none of them
            // matches.
            size_t rank = locales.size();
            if (key.size() > 4) {
                // Drops other keys that merely begin with Name. For "Name[de]", 8 characters long,
                // the substr below takes 2 from position 5: "de".
                if (key[4] != '[' || key.back() != ']')
                    return;
                const std::string_view locale = key.substr(5, key.size() - 6);
                rank = 0;
                while (rank < locales.size() && locales[rank] != locale)
                    ++rank;
                if (rank == locales.size())
                    return;
            }
            // Strictly lower, so the first of two equal keys stays. With locales de_DE and de,
            // Name has rank 2 and gives way to Name[de] with rank 1, in whichever order they
            // appear.
            if (!nameRank || rank < *nameRank) {
                file.name = displayName(unescapeValue(value));
                nameRank = rank;
            }
        }
    });
    return file;
}

std::vector<std::string> localeKeys(std::string_view locale)
{
    // With an empty list only the plain Name can match.
    if (locale.empty() || locale == "C" || locale == "POSIX")
        return {};
    std::string_view modifier;
    // Taken off before the encoding is cut, which would otherwise remove it too:
    // "sr_RS.UTF-8@latin" leaves "@latin" and then "sr_RS".
    if (const size_t at = locale.find('@'); at != std::string_view::npos) {
        modifier = locale.substr(at);
        locale = locale.substr(0, at);
    }
    locale = locale.substr(0, locale.find('.'));  // the encoding plays no part
    const size_t underscore = locale.find('_');
    const std::string_view lang = locale.substr(0, underscore);
    // Most specific first, as the position becomes the rank: sr_RS@latin, sr_RS, sr@latin, sr.
    std::vector<std::string> keys;
    if (underscore != std::string_view::npos) {
        if (!modifier.empty())
            keys.push_back(std::string(locale) + std::string(modifier));
        keys.emplace_back(locale);
    }
    if (!modifier.empty())
        keys.push_back(std::string(lang) + std::string(modifier));
    keys.emplace_back(lang);
    return keys;
}

namespace {

bool isFieldCode(std::string_view arg)
{
    // '%' is not among the codes, so "%%" is kept as an argument and becomes "%".
    static constexpr std::string_view codes = "fFuUdDnNickvm";
    return arg.size() == 2 && arg[0] == '%' && codes.find(arg[1]) != std::string_view::npos;
}

// "%%" stands for '%' outside field codes.
std::string unescapePercent(std::string_view arg)
{
    std::string out;
    for (size_t i = 0; i < arg.size(); ++i) {
        out += arg[i];
        if (arg[i] == '%' && i + 1 < arg.size() && arg[i + 1] == '%')
            ++i;
    }
    return out;
}

}  // namespace

std::vector<std::string> execArguments(std::string_view exec)
{
    std::vector<std::string> args;
    std::string current;
    // inToken tells an empty quoted argument from no argument: a pair of quotes alone yields an
    // empty string, while repeated spaces yield nothing. wasQuoted exempts the token from field
    // code removal and percent unescaping.
    bool inToken = false, quoted = false, wasQuoted = false;
    auto flush = [&] {
        if (inToken && (wasQuoted || !isFieldCode(current)))
            args.push_back(wasQuoted ? current : unescapePercent(current));
        current.clear();
        inToken = wasQuoted = false;
    };
    for (size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted) {
            // Inside quotes a backslash escapes only these four characters; before any other it is
            // kept as text.
            if (c == '\\' && i + 1 < exec.size() && std::string_view("\"`$\\").find(exec[i + 1]) != std::string_view::npos)
                current += exec[++i];
            else if (c == '"')
                quoted = false;
            else
                current += c;
        } else if (c == ' ' || c == '\t') {
            flush();
        } else if (c == '"') {
            quoted = wasQuoted = inToken = true;
        } else {
            current += c;
            inToken = true;
        }
    }
    // The last argument has no space after it to end it; one with an unclosed quote is kept too.
    flush();
    return args;
}

std::string execProgram(std::string_view exec)
{
    const std::vector<std::string> args = execArguments(exec);
    size_t i = 0;
    // Skips env's options and assignments: "env LANG=C viewer --new" gives "viewer". The result is
    // empty when nothing follows them.
    if (!args.empty() && baseName(args[0]) == "env") {
        i = 1;
        while (i < args.size() && (args[i].starts_with('-') || args[i].find('=') != std::string::npos))
            ++i;
    }
    return i < args.size() ? args[i] : std::string();
}
