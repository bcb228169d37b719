// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/HistoryMerge.h"

#include "core/AppHistory.h"
#include "model/AppHistoryCodec.h"
#include "model/HistoryCodec.h"
#include "model/RecordMerge.h"

namespace HistoryMerge {

namespace {

double dateOf(const Sample& sample) { return sample.date; }
double cleanupDateOf(const Cleanup& cleanup) { return cleanup.date; }

// Turns a rule on lists into one on blobs: decode both sides, combine them, encode the result.
template <typename Record, typename Decode, typename Combine>
SettingsStore::Merge blobMerge(Decode decode, Combine combine)
{
    return [decode, combine](const QByteArray& mine, const QByteArray& stored) {
        if (mine == stored)
            return mine;
        const std::optional<QList<Record>> ours = decode(mine);
        const std::optional<QList<Record>> theirs = decode(stored);
        // Tested before ours, so mine also wins when neither side decodes.
        if (!theirs)
            return mine;
        if (!ours)
            return stored;
        // If the combined list cannot be encoded, mine is stored unmerged.
        return HistoryCodec::encode(combine(*ours, *theirs)).value_or(mine);
    };
}

}  // namespace

void keepLastDay(QList<Sample>& samples, double now)
{
    const double cutoff = now - kMinutesSpan;
    // Both ends are kept: with now at 100000 the cutoff is 13600, and samples dated exactly 13600
    // or 100000 stay.
    samples.removeIf([cutoff, now](const Sample& sample) { return sample.date < cutoff || sample.date > now; });
}

QList<Sample> minutes(const QList<Sample>& mine, const QList<Sample>& stored, double now)
{
    QList<Sample> merged = mergeRecords(mine, stored, dateOf);
    // Must come before the spacing below: a sample just older than the cutoff would otherwise be
    // kept as the first one, push out a valid sample less than a minute after it, and then be
    // dropped itself.
    keepLastDay(merged, now);
    QList<Sample> spaced;
    spaced.reserve(merged.size());
    for (const Sample& sample : std::as_const(merged)) {
        // The distance is taken from the last sample kept, not the last one seen. Dates 0, 40 and
        // 70 leave 0 and 70; measured from the dropped 40, the 70 would go too.
        if (spaced.isEmpty() || sample.date - spaced.last().date >= kMinuteSpacing)
            spaced.append(sample);
    }
    return spaced;
}

QList<Cleanup> cleanups(const QList<Cleanup>& mine, const QList<Cleanup>& stored)
{
    QList<Cleanup> merged = mergeRecords(mine, stored, cleanupDateOf);
    // With 300 of ours the limit is 500, so a merged list of 530 loses its first 30; with 620 of
    // ours the limit is 620.
    const qsizetype limit = std::max(kCleanupLimit, mine.size());
    if (merged.size() > limit)
        merged.remove(0, merged.size() - limit);
    return merged;
}

SettingsStore::Merge minutesMerge(std::function<double()> now)
{
    // The clock is read at each merge, so the day's window moves on with time although the rule is
    // set up once.
    return blobMerge<Sample>(HistoryCodec::decodeSamples, [now = std::move(now)](const QList<Sample>& mine,
                                                                                 const QList<Sample>& stored) {
        return minutes(mine, stored, now());
    });
}

SettingsStore::Merge cleanupsMerge()
{
    return blobMerge<Cleanup>(HistoryCodec::decodeCleanups, cleanups);
}

SettingsStore::Merge appHistoryMerge(std::function<double()> now)
{
    return [now = std::move(now)](const QByteArray& mine, const QByteArray& stored) {
        if (mine == stored)
            return mine;
        auto theirs = AppHistoryCodec::decode(stored);
        if (!theirs)
            return mine;
        auto ours = AppHistoryCodec::decode(mine);
        if (!ours)
            return stored;
        // One reading serves both calls, so ours and theirs are held to the same moment. Both
        // decoded values are moved into the history and are spent afterwards.
        const double time = now();
        AppHistory history;
        history.restore(std::move(*ours), time);
        history.merge(std::move(*theirs), time);
        return AppHistoryCodec::encode(history.lines());
    };
}

}  // namespace HistoryMerge
