// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <functional>

#include "model/Cleanup.h"
#include "model/Sample.h"
#include "model/SettingsStore.h"

// How the stored histories of several Lumoras sharing one home come together
// (two sessions of one user, a remote desktop beside a local login): every
// record either stored is kept, within the bounds the model keeps its own lists to.
namespace HistoryMerge {

inline constexpr qsizetype kCleanupLimit = 500;
inline constexpr double kMinuteSpacing = 60.0;  // seconds between two minute samples
inline constexpr double kMinutesSpan = 86400.0;  // the minute history's reach back

// Drops the samples dated before the day up to `now`, and those dated after
// `now`: left by a clock that ran ahead, they would hold recording back until
// the clock caught up with them.
void keepLastDay(QList<Sample>& samples, double now);

// Both lists' samples of the last day up to `now`, in time order and at least
// kMinuteSpacing apart: of two closer samples the earlier stays.
QList<Sample> minutes(const QList<Sample>& mine, const QList<Sample>& stored, double now);
// Both lists' clean-ups; the oldest go while there are more than kCleanupLimit,
// or than ours when we hold more (a store loaded with more keeps them).
QList<Cleanup> cleanups(const QList<Cleanup>& mine, const QList<Cleanup>& stored);

// The rules above on the stored blobs. A blob that does not decode takes no
// part: the other stays as it is.
SettingsStore::Merge minutesMerge(std::function<double()> now);
SettingsStore::Merge cleanupsMerge();
// Both stores' application lines, merged as AppHistory::merge does.
SettingsStore::Merge appHistoryMerge(std::function<double()> now);

}  // namespace HistoryMerge
