// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Lumora can be killed at any moment, also in the middle of saving its
// histories. Whatever the moment, the store must load as the list of the last
// completed save or of the one that was under way: never half a list, never
// nothing once a save has completed.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <random>
#include <thread>

#include "support/StoreKillLists.h"
#include "model/HistoryCodec.h"
#include "model/SettingsStore.h"

namespace {

constexpr int kKills = 50;
constexpr auto kDeadline = std::chrono::seconds(20);

// Starts store_writer on its own config folder, lets it complete `saves`
// rounds, waits `delay` more and kills it. Returns the rounds it completed.
int killWriter(const QString& configHome, int saves, std::chrono::microseconds delay)
{
    QProcess writer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    writer.setProcessEnvironment(environment);
    writer.start(QStringLiteral(LUMORA_STORE_WRITER), {});
    EXPECT_TRUE(writer.waitForStarted(std::chrono::milliseconds(kDeadline).count()));

    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    qint64 done = 0;
    while (done < saves && std::chrono::steady_clock::now() < deadline) {
        writer.waitForReadyRead(100);
        done += writer.readAllStandardOutput().size();
    }
    EXPECT_GE(done, saves) << "store_writer made no progress";
    std::this_thread::sleep_for(delay);
    writer.kill();
    EXPECT_TRUE(writer.waitForFinished(std::chrono::milliseconds(kDeadline).count()));
    return static_cast<int>(done + writer.readAllStandardOutput().size());
}

}  // namespace

TEST(StoreKillTest, KillDuringSaveLeavesThePreviousOrTheNewList)
{
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "random seed " << seed);
    std::mt19937 random(seed);
    // A round of two saves, each synced to disk, takes from a few to tens of
    // milliseconds: the kills land anywhere in one.
    std::uniform_int_distribution<int> delayUs(0, 50000);
    const QList<QList<Sample>> minutes = {storeKillMinutes(0), storeKillMinutes(1)};
    const QList<QList<Cleanup>> cleanups = {storeKillCleanups(0), storeKillCleanups(1)};

    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(testing::Message() << "kill " << kill);
        QTemporaryDir configHome;
        ASSERT_TRUE(configHome.isValid());
        // Every fifth kill may land before the first save has completed.
        const int rounds = killWriter(configHome.path(), kill % 5,
                                      std::chrono::microseconds(delayUs(random)));

        // Round r saves version r % 2, the minutes first. Before the first round
        // has completed, only its version can be there, or nothing.
        const SettingsStore store(configHome.filePath(QStringLiteral("Lumora/Lumora.conf")));
        const auto minutesBlob = store.blob(QStringLiteral("minutes"));
        const auto cleanupsBlob = store.blob(QStringLiteral("cleanups"));
        const qsizetype versions = rounds == 0 ? 1 : 2;
        if (minutesBlob) {
            const auto loaded = HistoryCodec::decodeSamples(*minutesBlob);
            ASSERT_TRUE(loaded) << "the stored minutes do not load after " << rounds << " rounds";
            EXPECT_TRUE(minutes.first(versions).contains(*loaded));
        } else {
            EXPECT_EQ(rounds, 0);
            EXPECT_FALSE(cleanupsBlob);
        }
        if (cleanupsBlob) {
            const auto loaded = HistoryCodec::decodeCleanups(*cleanupsBlob);
            ASSERT_TRUE(loaded) << "the stored clean-ups do not load after " << rounds << " rounds";
            EXPECT_TRUE(cleanups.first(versions).contains(*loaded));
        } else {
            EXPECT_EQ(rounds, 0);
        }
    }
}
