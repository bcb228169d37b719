// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ModelTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "model/HistoryCodec.h"

namespace {

using SamplingTest = ModelTest;

// Runs the app model on a faked clock and faked memory readings and checks the history it keeps:
// the live list, a day of minute samples and the clean-ups. A test that needs a past puts blobs
// into the store first, because start() loads them and then runs the first tick. After that
// tickAt() runs ticks at times counted in seconds from kStart. Results are read from the model's
// own lists and, decoded again, from the settings file, and cases in a loop each take a fresh
// store.
std::vector<double> dates(const QList<Sample>& samples)
{
    std::vector<double> out;
    for (const Sample& sample : samples)
        out.push_back(sample.date);
    return out;
}

// Keeps the order given, so a test can store an unsorted list. The result of encode is
// dereferenced unchecked: the offsets must be finite, or there is no blob to return.
QByteArray minutesBlob(std::initializer_list<double> secondsFromStart)
{
    QList<Sample> samples;
    for (double seconds : secondsFromStart)
        samples.append({ModelTest::kStart + seconds, 40});
    return *HistoryCodec::encode(samples);
}

TEST_F(SamplingTest, StartUpRunsTheFirstTick)
{
    // Start-up reads memory before its tick does. Of a total of 1000 the first reading would give
    // 10 %, the later ones give 62.5 %, so the checks below tell which one was kept.
    int reads = 0;
    ModelServices services = fakes();
    services.readMemory = [&] {
        MemorySnapshot snapshot;
        snapshot.total = kTotal;
        snapshot.app = ++reads == 1 ? 100 : 625;  // the tick's reading replaces the first one
        return snapshot;
    };
    const auto model = start(services);

    EXPECT_EQ(model->snap().usedPct(), 62.5);
    EXPECT_EQ(model->snap().percent(), 63);
    ASSERT_EQ(model->live().size(), 1);
    EXPECT_EQ(model->live().first().usedPct, 62.5);
    EXPECT_EQ(model->minutes(), model->live());  // the same sample in both
    EXPECT_EQ(stored("minutes"), "[{\"date\":757382400,\"usedPct\":62.5}]");
    EXPECT_TRUE(model->apps().isEmpty());

    // The first scan is under way: a refresh now starts nothing more.
    EXPECT_TRUE(AppModelTestAccess::scanning(*model));
    model->refreshApps();
    // The scan's result arrives through the event loop. A single walk by then shows that the
    // refresh asked for meanwhile started none of its own.
    ASSERT_TRUE(processEventsUntil([&] { return published == 1; }));
    EXPECT_EQ(walks, 1);

    // tick is 1: the next tick scans nothing, the one after does.
    tickAt(*model, 2);
    EXPECT_FALSE(AppModelTestAccess::scanning(*model));
    tickAt(*model, 4);
    EXPECT_TRUE(AppModelTestAccess::scanning(*model));
    EXPECT_TRUE(processEventsUntil([&] { return published == 2; }));
    EXPECT_EQ(walks, 2);
}

TEST_F(SamplingTest, MinuteSampleNeedsSixtySeconds)
{
    struct Case { double gap; qsizetype minutes; };
    // Start-up has already recorded a minute at kStart. A tick 59.9 s later adds none, one at
    // exactly 60 s does, while the live list takes both ticks.
    for (const Case c : {Case{59.9, 1}, Case{60.0, 2}}) {
        useFreshStore();
        clock = kStart;
        const auto model = start();
        tickAt(*model, c.gap);
        EXPECT_EQ(model->minutes().size(), c.minutes) << c.gap;
        EXPECT_EQ(model->live().size(), 2) << c.gap;
    }
}

TEST_F(SamplingTest, MinuteSampleIsTheTicksLiveSample)
{
    const auto model = start();
    reading.app = 250;
    tickAt(*model, 60);
    EXPECT_EQ(model->minutes().last(), model->live().last());
    EXPECT_EQ(model->live().last().usedPct, 25.0);
}

// Minutes dated ahead of the clock, left by a clock that ran ahead and was set
// right, would stop the history until the clock caught up with them.
TEST_F(SamplingTest, ClockSetBackDropsTheMinutesAheadOfItAndRecordingGoesOn)
{
    store("minutes", minutesBlob({-600}));
    const auto model = start();
    tickAt(*model, 60);
    // The minutes are now kStart - 600, kStart and kStart + 60. With the clock an hour before
    // kStart each of them lies ahead, so they go, and this tick's sample begins the list again.
    tickAt(*model, -3600);
    EXPECT_EQ(dates(model->minutes()), (std::vector<double>{kStart - 3600}));
    EXPECT_EQ(dates(*HistoryCodec::decodeSamples(*stored("minutes"))), (std::vector<double>{kStart - 3600}));
    tickAt(*model, -3598);
    // The minute counts from the new first sample: -3540.1 is 59.9 s after -3600 and too soon,
    // -3540 is the full 60 s.
    tickAt(*model, -3540.1);
    EXPECT_EQ(model->minutes().size(), 1);
    tickAt(*model, -3540);
    EXPECT_EQ(dates(model->minutes()), (std::vector<double>{kStart - 3600, kStart - 3540}));
    EXPECT_EQ(model->live().size(), 6);
}

TEST_F(SamplingTest, StoredMinutesDatedAheadOfTheClockAreDroppedAtLoad)
{
    store("minutes", minutesBlob({-600, -540, 30 * 86400.0}));
    const auto model = start();
    // With the sample 30 days ahead gone, the newest one left is 540 s old, so start-up adds its
    // own at kStart. Measured from the dropped sample, no minute would have passed.
    EXPECT_EQ(dates(model->minutes()), (std::vector<double>{kStart - 600, kStart - 540, kStart}));
    EXPECT_EQ(dates(*HistoryCodec::decodeSamples(*stored("minutes"))),
              (std::vector<double>{kStart - 600, kStart - 540, kStart}));
    tickAt(*model, 60);
    EXPECT_EQ(model->minutes().size(), 4);
}

TEST_F(SamplingTest, ClockJumpingTwoDaysLeavesOnlyTheNewSample)
{
    store("minutes", minutesBlob({-600, -540, -480}));
    const auto model = start();
    ASSERT_EQ(model->minutes().size(), 4);
    tickAt(*model, 2 * 86400);
    // The cutoff has moved to kStart + 86400, later than the three loaded samples and start-up's
    // own.
    EXPECT_EQ(dates(model->minutes()), std::vector<double>{kStart + 2 * 86400});
    EXPECT_EQ(HistoryCodec::decodeSamples(*stored("minutes"))->size(), 1);
}

TEST_F(SamplingTest, TrimKeepsTheSampleExactlyAtTheCutoff)
{
    // Loaded at kStart; the tick at kStart + 100 trims below kStart - 86300.
    store("minutes", minutesBlob({-86300.001, -86300, -30}));
    const auto model = start();
    ASSERT_EQ(model->minutes().size(), 3);
    tickAt(*model, 100);
    // A day before kStart + 100 is kStart - 86300: the sample on that very second stays, the one a
    // millisecond older goes.
    EXPECT_EQ(dates(model->minutes()),
              (std::vector<double>{kStart - 86300, kStart - 30, kStart + 100}));
}

TEST_F(SamplingTest, LoadKeepsTheLastDayInStoredOrder)
{
    // The first is a millisecond over a day old and is dropped, the second is exactly a day old
    // and stays. Loading filters but does not sort: -200 still comes before -300.
    store("minutes", minutesBlob({-86400.001, -86400, -200, -300, -30}));
    const auto model = start();
    // 30 s after the last stored sample: start-up adds none.
    EXPECT_EQ(dates(model->minutes()),
              (std::vector<double>{kStart - 86400, kStart - 200, kStart - 300, kStart - 30}));
}

TEST_F(SamplingTest, RestoredHistoryThirtySecondsOld)
{
    store("minutes", minutesBlob({-30}));
    const auto model = start();
    EXPECT_EQ(dates(model->minutes()), std::vector<double>{kStart - 30});
    EXPECT_EQ(model->live().size(), 1);
    // The gap runs from the restored sample, not from start-up: 30 + 29.9 is 59.9 s, too soon.
    tickAt(*model, 29.9);
    EXPECT_EQ(model->minutes().size(), 1);
    tickAt(*model, 30);
    EXPECT_EQ(dates(model->minutes()), (std::vector<double>{kStart - 30, kStart + 30}));
}

TEST_F(SamplingTest, RestoredHistoryTenMinutesOldKeepsTheGap)
{
    store("minutes", minutesBlob({-600}));
    const auto model = start();
    EXPECT_EQ(dates(model->minutes()), (std::vector<double>{kStart - 600, kStart}));
}

TEST_F(SamplingTest, LiveKeepsTheLast150)
{
    const auto model = start();
    // Start-up's sample is number 0 and the ticks are 1 to 199, 200 in all. The oldest 50 fall
    // out, which leaves numbers 50 to 199, two seconds apart.
    for (int i = 1; i < 200; ++i)
        tickAt(*model, 2 * i);
    const std::vector<double> live = dates(model->live());
    ASSERT_EQ(live.size(), 150u);
    EXPECT_EQ(live.front(), kStart + 2 * 50);
    EXPECT_EQ(live.back(), kStart + 2 * 199);
}

TEST_F(SamplingTest, TotalMemoryZeroRecordsZero)
{
    ModelServices services = fakes();
    // A plain division would give 0.0 / 0.0, which is NaN, and the codec refuses to encode that.
    services.readMemory = [] { return MemorySnapshot{}; };
    const auto model = start(services);
    EXPECT_EQ(model->live().first().usedPct, 0.0);
    EXPECT_EQ(model->minutes(), model->live());
}

TEST_F(SamplingTest, UnstorableSampleLeavesTheStoredListAsItWas)
{
    const auto model = start();
    const QByteArray before = *stored("minutes");
    // An infinite date is more than a minute after kStart, so the model records the sample, but
    // the list no longer encodes. The save has to be skipped then, or the good list in the file
    // would be lost.
    tickAt(*model, std::numeric_limits<double>::infinity());
    EXPECT_EQ(model->minutes().last().date, std::numeric_limits<double>::infinity());
    EXPECT_EQ(stored("minutes"), before);
}

// A file where the config folder should be: no folder can be made, even by root.
QString unwritableStoreFile(const QString& besideFile)
{
    QFile blocker(QFileInfo(besideFile).dir().filePath("blocker"));
    EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
    return blocker.fileName() + "/Lumora/Lumora.conf";
}

TEST_F(SamplingTest, UnwritableConfigFolderKeepsTheHistoryInMemory)
{
    ModelServices services = fakes();
    services.storeFile = unwritableStoreFile(storeFile());
    const auto model = start(services);
    tickAt(*model, 60);
    tickAt(*model, 120);
    EXPECT_EQ(dates(model->minutes()), (std::vector<double>{kStart, kStart + 60, kStart + 120}));
}

TEST_F(SamplingTest, TwoDaysOfTicksNeverHoldMoreThanADay)
{
    ModelServices services = fakes();
    services.storeFile = unwritableStoreFile(storeFile());  // saves fail at once: a quick run
    const auto model = start(services);
    qsizetype most = 0;
    for (int i = 1; i <= 2 * 86400 / 2; ++i) {
        tickAt(*model, 2.0 * i);
        most = std::max(most, AppModelTestAccess::minuteCount(*model));
    }
    // A day at one sample a minute, both ends counted, is 1440 gaps and 1441 samples. The last
    // tick is at kStart + 172800, so the oldest one left is at kStart + 86400.
    EXPECT_EQ(most, 1441);
    EXPECT_EQ(model->minutes().first().date, kStart + 86400);
}

// Ticks a minute apart store the same list as ticks every two seconds.
TEST_F(SamplingTest, TwoDaysOfSavesKeepTheStoreToOneDay)
{
    const auto model = start();
    qsizetype mostStored = 0;
    qint64 largestFile = 0;
    for (int minute = 1; minute <= 2 * 1440; ++minute) {
        tickAt(*model, 60.0 * minute);
        if (minute % 60 == 0) {
            mostStored = std::max(mostStored, HistoryCodec::decodeSamples(*stored("minutes"))->size());
            largestFile = std::max(largestFile, QFileInfo(storeFile()).size());
        }
    }
    EXPECT_EQ(mostStored, 1441);
    EXPECT_LT(largestFile, 2 * HistoryCodec::kMaxBlobBytes) << "the file holds one day and some overhead";
    EXPECT_EQ(HistoryCodec::decodeSamples(*stored("minutes"))->first().date, kStart + 86400);
}

TEST_F(SamplingTest, AConfigFolderDeletedBetweenTwoSavesComesBackWithBothLists)
{
    QTemporaryDir home;
    const QString folder = home.filePath(".config/Lumora");
    ModelServices services = fakes();
    services.storeFile = folder + "/Lumora.conf";
    const auto model = start(services);  // the first minute is saved
    model->clean();
    ASSERT_TRUE(processEventsUntil([&] { return !model->isCleaning(); }));
    ASSERT_TRUE(QDir(folder).removeRecursively());
    tickAt(*model, 60);  // the next minute save

    // Opened only now, so it reads what the last save wrote. The clean-ups had not changed since
    // the folder went: they are back because a save writes the other keys too.
    const SettingsStore store(services.storeFile);
    ASSERT_TRUE(store.blob("minutes"));
    ASSERT_TRUE(store.blob("cleanups"));
    EXPECT_EQ(HistoryCodec::decodeSamples(*store.blob("minutes"))->size(), 2);
    EXPECT_EQ(HistoryCodec::decodeCleanups(*store.blob("cleanups"))->size(), 1);
}

TEST_F(SamplingTest, CleanupsLoadExactlyAsStored)
{
    QList<Cleanup> cleanups;
    // The dates step back at every seventh record: i = 6 adds 6006 s, i = 7 adds only 7. A day's
    // cutoff, a sort or a limit below 700 at load would each show up here.
    for (int i = 0; i < 700; ++i)
        cleanups.append({kStart - 100 * 86400 + (i % 7) * 1000 + i, i});  // old and unsorted
    store("cleanups", *HistoryCodec::encode(cleanups));
    const auto model = start();
    const QList<Cleanup> loaded = model->cleanups();
    ASSERT_EQ(loaded.size(), 700);
    for (int i = 0; i < 700; ++i) {
        EXPECT_EQ(loaded[i].date, cleanups[i].date);
        EXPECT_EQ(loaded[i].freed, cleanups[i].freed);
    }
}

TEST_F(SamplingTest, SavingsFigures)
{
    constexpr int64_t kMiB = 1 << 20;
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    struct Case { QList<Cleanup> cleanups; int64_t total; int64_t best; };
    // 512 MiB and 1024 MiB make 1536 MiB, or 1610612736 bytes, and the best is the larger of them.
    // Twice kMax would wrap to a negative number, so the sum stops at kMax.
    const Case cases[] = {
        {.cleanups = {}, .total = 0, .best = 0},
        {.cleanups = {{1, 0}, {2, 512 * kMiB}, {3, 1024 * kMiB}}, .total = 1610612736, .best = 1073741824},
        // A hand-edited store cannot overflow the sum.
        {.cleanups = {{1, kMax}, {2, kMax}}, .total = kMax, .best = kMax},
    };
    for (const Case& c : cases) {
        useFreshStore();
        store("cleanups", *HistoryCodec::encode(c.cleanups));
        const auto model = start();
        EXPECT_EQ(model->totalFreed(), c.total);
        EXPECT_EQ(model->bestCleanup(), c.best);
    }
}

TEST_F(SamplingTest, UnreadableStoredListStartsEmptyAndStaysStored)
{
    const QByteArray good = R"([{"date":757382300,"freed":5}])";
    struct Case { const char* why; QVariant value; };
    // The good text would decode as clean-ups, so each case spoils one thing: a missing bracket, a
    // date in quotes, text instead of bytes, or the length. Blanks before an array are valid JSON,
    // so the last one fails by its size alone.
    const Case cases[] = {
        {"corrupt", QByteArray("[{\"date\":757382300,\"freed\":5}")},
        {"wrong JSON type", QByteArray(R"([{"date":"757382300","freed":5}])")},
        {"not a byte blob", QString::fromLatin1(good)},
        {"over the list cap", QByteArray(3 << 19, ' ') + good},  // the file stays under the store's cap
    };
    for (const Case& c : cases) {
        useFreshStore();
        store("cleanups", c.value);
        store("minutes", c.value);
        const auto model = start();
        EXPECT_TRUE(model->cleanups().isEmpty()) << c.why;
        EXPECT_EQ(model->minutes().size(), 1) << c.why;  // only start-up's sample
        QSettings settings(storeFile(), QSettings::IniFormat);
        // Start-up has saved its own minute by now, so the unreadable clean-ups must have been
        // carried through that save unchanged.
        EXPECT_EQ(settings.value("cleanups"), c.value) << c.why;
    }
}

}  // namespace
