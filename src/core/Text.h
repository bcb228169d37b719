// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

// Small text helpers the parsers share. They return views into the caller's
// text and allocate nothing but the vector split() returns.

// The parts of `text` between separators, empty ones included: "a,,b" gives
// "a", "" and "b"; "" gives one empty part.
std::vector<std::string_view> split(std::string_view text, char separator);

// Takes the next run of non-blank characters off the front of `text`, with the
// blanks (space, tab, carriage return) before it; empty when only blanks are left.
std::string_view nextToken(std::string_view& text);

// The last component of a slash-separated path: "/usr/bin/env" gives "env".
std::string_view baseName(std::string_view path);

// A number of type T written out as the whole of `text`; nullopt for an empty
// text, junk around the number, or a value out of T's range.
template <typename T>
std::optional<T> parseWhole(std::string_view text)
{
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}
