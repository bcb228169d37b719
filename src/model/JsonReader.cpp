// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/JsonReader.h"

namespace JsonReader {
namespace {

// Deep enough for any sane extra member, shallow enough for the stack.
constexpr int kMaxDepth = 256;

// Packs the code point's bits, six per trailing byte, into the shortest UTF-8 form. U+00E9 takes
// the second branch: 0xC0 | 3 gives 0xC3, and 0x80 | 0x29 gives 0xA9.
void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Recursive descent in one pass over borrowed text, with p_ as the only position. A method that
// returns false leaves p_ where it failed, so callers must give up at once rather than try another
// reading. Number members are views into that text, which must outlive them.
class Parser {
public:
    explicit Parser(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool forEachObject(const std::function<bool(const Object&)>& onObject)
    {
        skipSpace();
        if (!take('['))
            return false;
        skipSpace();
        if (!take(']')) {
            // One Object serves every element: container() clears and refills it, so onObject must
            // copy whatever it wants to keep.
            Object object;
            do {
                skipSpace();
                // The '{' test has to come first, because container() takes any other opening
                // character for an array.
                if (peek() != '{' || !container(1, &object) || !onObject(object))
                    return false;
                skipSpace();
            } while (take(','));
            if (!take(']'))
                return false;
        }
        // Only whitespace may follow the closing bracket; "[] x" fails here, though by then
        // onObject has seen every element.
        skipSpace();
        return p_ == end_;
    }

private:
    // At the end this gives '\0', which value() passes on to number(), where it fails like any
    // other stray character.
    char peek() const { return p_ < end_ ? *p_ : '\0'; }

    bool take(char c)
    {
        if (p_ == end_ || *p_ != c)
            return false;
        ++p_;
        return true;
    }

    void skipSpace()
    {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r'))
            ++p_;
    }

    // The object or array at the current '{' or '['; an object's members go to
    // `members` when it is given.
    bool container(int depth, Object* members)
    {
        // Elements of the outer array start at depth 1, so 256 nested levels pass and the next is
        // refused before recursion goes further.
        if (depth > kMaxDepth)
            return false;
        const bool isObject = *p_++ == '{';
        const char close = isObject ? '}' : ']';
        // Clearing comes before the early return, or "{}" would hand on the previous element's
        // members.
        if (members)
            members->clear();
        skipSpace();
        if (take(close))
            return true;
        // A comma commits to another entry, so a trailing one fails: in "[1,]" value() meets ']'
        // and number() rejects it.
        do {
            skipSpace();
            Member member;
            if (isObject) {
                if (!string(members ? &member.name : nullptr))
                    return false;
                skipSpace();
                if (!take(':'))
                    return false;
                skipSpace();
            }
            if (!value(depth, member))
                return false;
            // Repeated names are all kept, in the order of the text.
            if (members)
                members->push_back(std::move(member));
            skipSpace();
        } while (take(','));
        return take(close);
    }

    // Nested containers and string values are checked in full but their contents dropped; the
    // member keeps just the kind, plus the text of a number.
    bool value(int depth, Member& member)
    {
        switch (peek()) {
        case '{':
            member.kind = Kind::object;
            return container(depth + 1, nullptr);
        case '[':
            member.kind = Kind::array;
            return container(depth + 1, nullptr);
        case '"':
            member.kind = Kind::string;
            return string(nullptr);
        case 't':
            member.kind = Kind::boolean;
            return word("true");
        case 'f':
            member.kind = Kind::boolean;
            return word("false");
        case 'n':
            member.kind = Kind::null;
            return word("null");
        default:
            member.kind = Kind::number;
            return number(&member.number);
        }
    }

    bool word(std::string_view text)
    {
        // substr() stops at the end of the text, so a cut-off "tru" compares unequal instead of
        // being read past its end.
        if (std::string_view(p_, end_ - p_).substr(0, text.size()) != text)
            return false;
        p_ += text.size();
        return true;
    }

    bool digits()
    {
        const char* start = p_;
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9')
            ++p_;
        return p_ != start;
    }

    bool number(std::string_view* text)
    {
        const char* start = p_;
        take('-');
        // A leading zero stands alone: "01" stops after the 0, and the caller then fails on the 1,
        // which is neither a comma nor a closing bracket.
        if (!take('0') && !digits())
            return false;
        if (take('.') && !digits())
            return false;
        if (take('e') || take('E')) {
            if (!take('+'))
                take('-');
            if (!digits())
                return false;
        }
        *text = std::string_view(start, p_ - start);
        return true;
    }

    bool hex4(char32_t* unit)
    {
        // Checked once here, so the loop can read four characters without testing for the end.
        if (end_ - p_ < 4)
            return false;
        *unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *p_++;
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return false;
            *unit = *unit << 4 | char32_t(digit);
        }
        return true;
    }

    // After "\u": one code point, joining an escaped surrogate pair. A lone
    // surrogate is legal JSON but no character; it reads as U+FFFD.
    bool escapedCodePoint(char32_t* code)
    {
        if (!hex4(code))
            return false;
        // Six characters are needed for a whole second escape; testing the length first also keeps
        // p_[1] within the text.
        if (isHighSurrogate(*code) && end_ - p_ >= 6 && p_[0] == '\\' && p_[1] == 'u') {
            const char* pair = p_;
            p_ += 2;
            char32_t low;
            if (!hex4(&low))
                return false;
            // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            if (isLowSurrogate(low)) {
                *code = 0x10000 + ((*code - 0xD800) << 10) + (low - 0xDC00);
                return true;
            }
            p_ = pair;
        }
        if (isHighSurrogate(*code) || isLowSurrogate(*code))
            *code = 0xFFFD;
        return true;
    }

    // Appends the unescaped text to `out`, or with null only checks the syntax and moves past the
    // string.
    bool string(std::string* out)
    {
        if (!take('"'))
            return false;
        while (p_ < end_) {
            // Unsigned, because where char is signed the bytes of UTF-8 sequences would be
            // negative and fail the control character test below.
            const auto c = static_cast<unsigned char>(*p_++);
            if (c == '"')
                return true;
            if (c < 0x20)
                return false;
            if (c != '\\') {
                if (out)
                    *out += char(c);
                continue;
            }
            if (p_ == end_)
                return false;
            char32_t code;
            switch (*p_++) {
            case '"': code = '"'; break;
            case '\\': code = '\\'; break;
            case '/': code = '/'; break;
            case 'b': code = '\b'; break;
            case 'f': code = '\f'; break;
            case 'n': code = '\n'; break;
            case 'r': code = '\r'; break;
            case 't': code = '\t'; break;
            case 'u':
                if (!escapedCodePoint(&code))
                    return false;
                break;
            default:
                return false;
            }
            if (out)
                appendUtf8(*out, code);
        }
        // The text ended before the closing quote.
        return false;
    }

    const char* p_;
    const char* end_;
};

}  // namespace

bool forEachObject(std::string_view json, const std::function<bool(const Object&)>& onObject)
{
    return Parser(json).forEachObject(onObject);
}

}  // namespace JsonReader
