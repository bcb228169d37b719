// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <optional>

#include "model/Cleanup.h"
#include "model/Sample.h"

// The stored form of the histories: one compact JSON array of objects, e.g.
// [{"date":757382400.5,"usedPct":62.5}] and [{"date":757382460.25,"freed":1073741824}].
// Doubles are written in the shortest form that reads back to the same value,
// `freed` as a plain integer. Reading finds members by name in any order and
// ignores other members; anything else rejects the whole blob.
namespace HistoryCodec {

// Far above the largest list Lumora writes (1,441 samples is under 100 KiB):
// anything bigger is not ours and is refused before it is parsed.
inline constexpr qsizetype kMaxBlobBytes = 1 << 20;

// Nothing when a number is infinite or NaN, which JSON cannot hold.
std::optional<QByteArray> encode(const QList<Sample>& samples);
std::optional<QByteArray> encode(const QList<Cleanup>& cleanups);

// Nothing when the blob is not valid JSON, not an array of objects, too big, or
// an element lacks a member, has one of the wrong JSON type, a number outside
// the double range, or a `freed` that is not an integer in the signed 64-bit range.
std::optional<QList<Sample>> decodeSamples(QByteArrayView blob);
std::optional<QList<Cleanup>> decodeCleanups(QByteArrayView blob);

}  // namespace HistoryCodec
