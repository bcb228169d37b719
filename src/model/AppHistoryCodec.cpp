// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/AppHistoryCodec.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <limits>

#include "model/StoredJson.h"

namespace AppHistoryCodec {
namespace {

// Turns application lines into JSON text and back. encode() writes the text by hand through
// writeLine() and the append helpers, leaving out a line it cannot store; decode() has the blob
// parsed, then readLine() checks each field through whole(), and one bad line refuses the whole
// blob. Times are cut to whole seconds and sizes rounded to KiB, so a decoded line can differ
// slightly from the one encoded.
constexpr int64_t kKiB = 1024;
// Whole numbers a JSON reader holds exactly as doubles.
constexpr int64_t kExact = int64_t(1) << 53;

void appendInteger(QByteArray& out, int64_t value)
{
    // Holds the longest int64_t, 20 characters with its sign, so to_chars cannot run out of room.
    // It writes no terminator; the length comes from the returned pointer.
    char text[24];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, end - text);
}

// The entry id as a JSON string: quotes, backslashes and control characters escaped.
void appendString(QByteArray& out, const std::string& text)
{
    out.append('"');
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out.append('\\');
            out.append(c);
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
            out.append(escaped);
        } else {
            out.append(c);
        }
    }
    out.append('"');
}

// Calls each(i) once per index, in order, and writes what it returns; a count of 0 gives "[]".
template <typename Each>
void appendArray(QByteArray& out, size_t count, Each each)
{
    out.append('[');
    for (size_t i = 0; i < count; ++i) {
        if (i > 0)
            out.append(',');
        appendInteger(out, each(i));
    }
    out.append(']');
}

// Needs at least one point: front() and size() - 1 below have no meaning without it. encode()
// skips empty lines before calling this.
void writeLine(QByteArray& out, const AppLine& line)
{
    const std::vector<FootprintPoint>& points = line.points;
    out.append("{\"entry\":");
    appendString(out, line.entry);
    out.append(",\"pid\":");
    appendInteger(out, line.instance.pid);
    out.append(",\"start\":");
    appendInteger(out, int64_t(line.instance.startTime));
    out.append(",\"uid\":");
    appendInteger(out, line.instance.uid);
    out.append(",\"t0\":");
    appendInteger(out, int64_t(std::floor(points.front().time)));
    out.append(",\"dt\":");
    appendArray(out, points.size() - 1, [&](size_t i) {
        // Both times are floored before subtracting, so the steps add up to each point's floored
        // time and no rounding error builds up: 10.6, 12.4 and 13.9 give t0 10 and steps 2 and 1.
        return int64_t(std::floor(points[i + 1].time)) - int64_t(std::floor(points[i].time));
    });
    out.append(",\"kib\":");
    // Adding half a KiB rounds to the nearest one: 1535 bytes give 1, 1536 give 2.
    appendArray(out, points.size(), [&](size_t i) { return (points[i].bytes + kKiB / 2) / kKiB; });
    out.append(",\"new\":[");
    bool first = true;
    for (size_t i = 0; i < points.size(); ++i) {
        if (!points[i].newInstance)
            continue;
        if (!first)
            out.append(',');
        first = false;
        appendInteger(out, int64_t(i));
    }
    out.append("]}");
}

// A whole number within [low, high]; nothing for anything else.
std::optional<int64_t> whole(const QJsonValue& value, int64_t low, int64_t high)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // The range is checked before the cast, since converting a double that int64_t cannot hold is
    // undefined. NaN fails the first comparison and an infinity one of the bounds. Callers keep
    // their bounds within kExact, so these convert to double exactly.
    if (number != std::floor(number) || number < double(low) || number > double(high))
        return std::nullopt;
    return int64_t(number);
}

std::optional<AppLine> readLine(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue entry = object.value(QLatin1String("entry"));
    const auto pid = whole(object.value(QLatin1String("pid")), 0, std::numeric_limits<int32_t>::max());
    const auto start = whole(object.value(QLatin1String("start")), 0, kExact);
    const auto uid = whole(object.value(QLatin1String("uid")), 0, std::numeric_limits<uint32_t>::max());
    const auto t0 = whole(object.value(QLatin1String("t0")), -kExact, kExact);
    const QJsonValue dt = object.value(QLatin1String("dt"));
    const QJsonValue kib = object.value(QLatin1String("kib"));
    const QJsonValue fresh = object.value(QLatin1String("new"));
    if (!entry.isString() || !pid || !start || !uid || !t0 || !dt.isArray() || !kib.isArray() || !fresh.isArray())
        return std::nullopt;
    const QJsonArray steps = dt.toArray();
    const QJsonArray sizes = kib.toArray();
    // n points have n - 1 steps between them; a single point goes with an empty "dt".
    if (sizes.isEmpty() || steps.size() != sizes.size() - 1)
        return std::nullopt;

    AppLine line{.entry = entry.toString().toStdString(),
                 .instance = {int32_t(*pid), uint64_t(*start), uint32_t(*uid)},
                 .points = {}};
    int64_t time = *t0;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        if (i > 0) {
            // A step of at least 1 keeps the times strictly rising.
            const auto step = whole(steps[i - 1], 1, kExact);
            // Compared by subtraction, before adding, so time never passes kExact and converts to
            // double without loss.
            if (!step || time > kExact - *step)
                return std::nullopt;
            time += *step;
        }
        // The cap is in KiB, so the product with kKiB below stays within kExact bytes.
        const auto size = whole(sizes[i], 0, kExact / kKiB);
        if (!size)
            return std::nullopt;
        line.points.push_back({double(time), *size * kKiB, false});
    }
    for (const QJsonValue& index : fresh.toArray()) {
        // An index must name a point read above. Order does not matter, and a repeated index just
        // sets the same flag again.
        const auto at = whole(index, 0, int64_t(line.points.size()) - 1);
        if (!at)
            return std::nullopt;
        line.points[size_t(*at)].newInstance = true;
    }
    return line;
}

}  // namespace

QByteArray encode(const std::vector<AppLine>& lines)
{
    QByteArray out;
    out.append("{\"lines\":[");
    bool first = true;
    for (const AppLine& line : lines) {
        // An id that is not UTF-8 would make the whole blob unreadable: that line is not kept.
        const QByteArray entry = QByteArray::fromStdString(line.entry);
        // fromUtf8() puts replacement characters where bytes are invalid, so only valid UTF-8
        // comes back unchanged from the round trip.
        if (line.points.empty() || QString::fromUtf8(entry).toUtf8() != entry)
            continue;
        if (!first)
            out.append(',');
        first = false;
        writeLine(out, line);
    }
    out.append("]}");
    return out;
}

std::optional<std::vector<AppLine>> decode(QByteArrayView blob)
{
    const std::optional<QJsonObject> document = storedJsonObject(blob, kMaxBlobBytes);
    if (!document)
        return std::nullopt;
    const QJsonValue lines = document->value(QLatin1String("lines"));
    if (!lines.isArray())
        return std::nullopt;
    std::vector<AppLine> result;
    // An empty "lines" array is valid and gives an empty vector, which callers can tell from the
    // nullopt of a refused blob.
    for (const QJsonValue& value : lines.toArray()) {
        std::optional<AppLine> line = readLine(value);
        if (!line)
            return std::nullopt;
        result.push_back(std::move(*line));
    }
    return result;
}

}  // namespace AppHistoryCodec
