// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A strict JSON reader (RFC 8259) for documents that are one array of objects.
// Members keep their name, their kind and, for numbers, their exact text, so
// callers convert numbers without passing them through a double first.
namespace JsonReader {

enum class Kind { number, string, boolean, null, object, array };

struct Member {
    std::string name;         // unescaped, UTF-8
    Kind kind = Kind::null;
    std::string_view number;  // the number's text when kind is number
};

using Object = std::vector<Member>;

// Calls onObject for each element of the array, in order. Returns false, having
// stopped, at the first syntax error, an element that is not an object, nesting
// deeper than a fixed limit, or when onObject returns false.
bool forEachObject(std::string_view json, const std::function<bool(const Object&)>& onObject);

}  // namespace JsonReader
