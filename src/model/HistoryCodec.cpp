// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/HistoryCodec.h"

#include <charconv>
#include <cmath>

#include "core/Text.h"
#include "model/JsonReader.h"

namespace HistoryCodec {
namespace {

using JsonReader::Kind;
using JsonReader::Member;
using JsonReader::Object;

bool appendNumber(QByteArray& out, double value)
{
    // to_chars would write such a value as inf or nan, which no JSON reader has to accept.
    if (!std::isfinite(value))
        return false;
    // The longest shortest-form double takes 24 characters, as in -2.2250738585072014e-308, so the
    // conversion cannot run out of room and only the end pointer is looked at. No terminating zero
    // is written; the length comes from that pointer.
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;  // shortest round trip
    out.append(text, end - text);
    return true;
}

void appendInteger(QByteArray& out, int64_t value)
{
    char text[24];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, end - text);
}

// On false, out is left with half an object in it; encodeList then gives up the whole buffer.
bool writeSample(QByteArray& out, const Sample& sample)
{
    out.append("{\"date\":");
    if (!appendNumber(out, sample.date))
        return false;
    out.append(",\"usedPct\":");
    if (!appendNumber(out, sample.usedPct))
        return false;
    out.append('}');
    return true;
}

bool writeCleanup(QByteArray& out, const Cleanup& cleanup)
{
    out.append("{\"date\":");
    if (!appendNumber(out, cleanup.date))
        return false;
    out.append(",\"freed\":");
    // Not passed through a double, which holds every integer exactly only up to 2^53:
    // 9007199254740993 would come back as 9007199254740992.
    appendInteger(out, cleanup.freed);
    out.append('}');
    return true;
}

template <typename Record, typename Write>
std::optional<QByteArray> encodeList(const QList<Record>& records, Write write)
{
    QByteArray out;
    // 48 bytes a record is only an estimate that saves reallocations, plus 2 for the brackets; a
    // longer text still grows the array.
    out.reserve(2 + records.size() * 48);
    out.append('[');
    for (const Record& record : records) {
        // The size is 1 while only the opening bracket is there, so the first record gets no comma
        // before it.
        if (out.size() > 1)
            out.append(',');
        if (!write(out, record))
            return std::nullopt;
    }
    out.append(']');
    return out;
}

// The result points into object and must not be used after it; null when no member has the name.
const Member* find(const Object& object, std::string_view name)
{
    // A repeated name: the last one counts.
    for (auto it = object.rbegin(); it != object.rend(); ++it) {
        if (it->name == name)
            return &*it;
    }
    return nullptr;
}

// The member's number read as T; the whole text must convert. For int64_t that
// leaves out fractions, exponents and values beyond the range; for double,
// values beyond the largest double or so small they would read as zero.
template <typename T>
std::optional<T> numberMember(const Object& object, std::string_view name)
{
    const Member* member = find(object, name);
    // The kind is checked first, so a number in quotes such as "5" is refused rather than
    // converted.
    if (!member || member->kind != Kind::number)
        return std::nullopt;
    return parseWhole<T>(member->number);
}

std::optional<Sample> readSample(const Object& object)
{
    const auto date = numberMember<double>(object, "date");
    const auto usedPct = numberMember<double>(object, "usedPct");
    if (!date || !usedPct)
        return std::nullopt;
    return Sample{*date, *usedPct};
}

std::optional<Cleanup> readCleanup(const Object& object)
{
    const auto date = numberMember<double>(object, "date");
    const auto freed = numberMember<int64_t>(object, "freed");
    if (!date || !freed)
        return std::nullopt;
    return Cleanup{*date, *freed};
}

template <typename Record, typename Read>
std::optional<QList<Record>> decodeList(QByteArrayView blob, Read read)
{
    if (blob.size() > kMaxBlobBytes)
        return std::nullopt;
    QList<Record> records;
    const bool complete = JsonReader::forEachObject(
        std::string_view(blob.data(), blob.size()), [&](const Object& object) {
            // A record that cannot be read makes the callback return false. Records gathered
            // before it are not handed out: the list is returned only when forEachObject reports
            // success.
            const std::optional<Record> record = read(object);
            if (record)
                records.append(*record);
            return record.has_value();
        });
    if (!complete)
        return std::nullopt;
    return records;
}

}  // namespace

// An empty list encodes as [], so an absent result always means a number that is not finite.
std::optional<QByteArray> encode(const QList<Sample>& samples)
{
    return encodeList(samples, writeSample);
}

std::optional<QByteArray> encode(const QList<Cleanup>& cleanups)
{
    return encodeList(cleanups, writeCleanup);
}

std::optional<QList<Sample>> decodeSamples(QByteArrayView blob)
{
    // The record type is named because decodeList uses it only in its result and body, where it
    // cannot be deduced from the arguments.
    return decodeList<Sample>(blob, readSample);
}

std::optional<QList<Cleanup>> decodeCleanups(QByteArrayView blob)
{
    return decodeList<Cleanup>(blob, readCleanup);
}

}  // namespace HistoryCodec
