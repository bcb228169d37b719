// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/HistoryCodec.h"
#include "model/HistoryMerge.h"
#include "model/RecordMerge.h"

namespace {

// Checks how the history in memory is joined with the one another running Lumora has stored.
// Records are matched by date. Clean-ups are then held to a number and minutes to a day, up to
// now, at least a minute apart. The last test runs the same merge on encoded blobs, the form in
// which the settings store hands them over. Helpers build and print lists as seconds from a fixed
// now, which keeps the expected values short.
constexpr double kNow = 757382400.0;

std::vector<double> dates(const auto& records)
{
    std::vector<double> out;
    for (const auto& record : records)
        out.push_back(record.date - kNow);
    return out;
}

QList<Sample> samples(std::initializer_list<double> fromNow)
{
    QList<Sample> out;
    for (double seconds : fromNow)
        out.append({kNow + seconds, 40});
    return out;
}

QList<Cleanup> cleanups(std::initializer_list<double> fromNow, int64_t freed = 1)
{
    QList<Cleanup> out;
    for (double seconds : fromNow)
        out.append({kNow + seconds, freed});
    return out;
}

TEST(HistoryMergeTest, RecordsOfBothListsComeTogetherOnceEach)
{
    // The date decides what counts as the same record. Stored records missing from ours are
    // slotted in by date, and one that is twice in the file comes in once.
    struct Case { const char* what; QList<Cleanup> mine; QList<Cleanup> stored; std::vector<double> merged; };
    const Case cases[] = {
        {"nothing new in the file", cleanups({-30, -20, -10}), cleanups({-30, -20, -10}), {-30, -20, -10}},
        {"another's records between ours", cleanups({-30, -10}), cleanups({-30, -20, -5}), {-30, -20, -10, -5}},
        {"ours alone, the file deleted", cleanups({-30, -10}), {}, {-30, -10}},
        {"the file's alone, ours not loaded", {}, cleanups({-30, -10}), {-30, -10}},
        {"an unsorted list stays as it is", cleanups({-10, -30}), cleanups({-10, -30}), {-10, -30}},
        {"a record twice in the file", cleanups({-30}), cleanups({-20, -20}), {-30, -20}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dates(HistoryMerge::cleanups(c.mine, c.stored)), c.merged) << c.what;
}

TEST(HistoryMergeTest, OnTheSameIdentityOursIsKept)
{
    // The callback gives the identity, here the date. Both records have the same one, so the first
    // argument's 5 wins over the stored 7.
    const QList<Cleanup> merged = mergeRecords(cleanups({-10}, 5), cleanups({-10}, 7), [](const Cleanup& c) {
        return c.date;
    });
    ASSERT_EQ(merged.size(), 1);
    EXPECT_EQ(merged[0].freed, 5);
}

TEST(HistoryMergeTest, CleanupsKeepTheNewestWithinTheLimit)
{
    QList<Cleanup> mine;
    QList<Cleanup> stored;
    // Ours take the even seconds and the stored ones the odd, 1000 different dates from 0 to 999.
    // The newest 500 of them are 500 to 999.
    for (int i = 0; i < 500; ++i) {
        mine.append({kNow + 2 * i, 1});
        stored.append({kNow + 2 * i + 1, 2});
    }
    const QList<Cleanup> merged = HistoryMerge::cleanups(mine, stored);
    ASSERT_EQ(merged.size(), 500);
    EXPECT_EQ(merged.first().date, kNow + 500);
    EXPECT_EQ(merged.last().date, kNow + 999);

    // A store loaded with more keeps that many, as the model does.
    mine.append(stored.mid(0, 200));
    // Ours now has 700 records, above the limit of 500, and so 700 of the 1000 different ones are
    // kept.
    EXPECT_EQ(HistoryMerge::cleanups(mine, stored).size(), 700);
}

TEST(HistoryMergeTest, MinutesAreOneADayUpToNowAMinuteApart)
{
    struct Case { const char* what; QList<Sample> mine; QList<Sample> stored; std::vector<double> merged; };
    // In the first case the stored samples lie 30 s from ours, too close to be added. In the
    // second, -400 and -300 are a minute or more from their neighbours and fill the pause. In the
    // third, exactly a day old stays and half a second more does not.
    const Case cases[] = {
        {"two Lumoras sampling the same minutes", samples({-180, -120, -60, 0}), samples({-150, -90, -30}),
         {-180, -120, -60, 0}},
        {"another's minutes while ours paused", samples({-600, 0}), samples({-600, -400, -300}),
         {-600, -400, -300, 0}},
        {"older than a day, or ahead of now", samples({-60, 0}), samples({-86400.5, -86400, 30 * 86400.0}),
         {-86400, -60, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dates(HistoryMerge::minutes(c.mine, c.stored, kNow)), c.merged) << c.what;
}

TEST(HistoryMergeTest, AMinuteADayOfBothListsStaysWithinTheBound)
{
    QList<Sample> mine;
    QList<Sample> stored;
    for (int minute = 0; minute <= 1440; ++minute) {
        // Each stored sample is 20 s before one of ours, so none fits between them. Ours is built
        // newest first and needs the reversal below, while prepending already leaves the stored
        // list oldest first.
        mine.append({kNow - 60.0 * minute, 40});
        stored.prepend({kNow - 60.0 * minute - 20, 50});
    }
    std::reverse(mine.begin(), mine.end());
    EXPECT_EQ(HistoryMerge::minutes(mine, stored, kNow).size(), 1441);
}

TEST(HistoryMergeTest, ABlobThatDoesNotDecodeLeavesTheOther)
{
    const QByteArray good = *HistoryCodec::encode(cleanups({-10}));
    const QByteArray bad = "[{\"date\":1";
    const SettingsStore::Merge merge = HistoryMerge::cleanupsMerge();
    // A blob that cannot be read gives way to the other, whichever side it is on, and even to an
    // empty list.
    EXPECT_EQ(merge(good, bad), good);
    EXPECT_EQ(merge(bad, good), good);
    EXPECT_EQ(merge(bad, "[]"), "[]");
    EXPECT_EQ(*HistoryCodec::decodeCleanups(merge(good, *HistoryCodec::encode(cleanups({-20})))),
              cleanups({-20, -10}));
}

}  // namespace
