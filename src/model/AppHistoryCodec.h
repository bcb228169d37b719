// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>
#include <vector>

#include "core/AppHistory.h"

// The stored form of the applications' lines: one compact JSON object,
//   {"lines":[{"entry":"org.gnome.Maps.desktop","pid":4242,"start":81234,"uid":1000,
//              "t0":757382400,"dt":[60,61],"kib":[204800,215040,226304],"new":[0]}]}
// one element per line: its entry id, the owner process of its last point
// (pid, start time, uid), the first point's time in whole seconds on the
// model's clock, the seconds from each point to the next, each point's
// footprint in KiB and the indexes of the points that began a new instance.
// Twenty applications a minute for a day take about 400 KiB.
namespace AppHistoryCodec {

// The store's key for the blob.
inline constexpr char kStoreKey[] = "appHistory";

// Anything bigger is not ours and is refused before it is parsed.
inline constexpr qsizetype kMaxBlobBytes = 1 << 20;

QByteArray encode(const std::vector<AppLine>& lines);

// Nothing when the blob is too big, not JSON of that shape, or holds a value
// of the wrong type, a number that is not a whole number in range, arrays of
// unequal length or a point not after the one before.
std::optional<std::vector<AppLine>> decode(QByteArrayView blob);

}  // namespace AppHistoryCodec
