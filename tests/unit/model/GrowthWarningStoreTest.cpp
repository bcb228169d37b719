// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <string>
#include <tuple>
#include <vector>

#include "model/GrowthWarningStore.h"
#include "model/SettingsStore.h"

namespace {

// Checks how the times of past growth warnings, kept as one JSON object of application id to time,
// are read from and saved to the shared settings file. One test plants unreadable records and
// follows them through load, set-aside copy, save and reread. The other lets two stores that
// loaded the same file save in turn and expects their records to be joined. Both use a fixed
// clock, so the age of a warning is exact.
constexpr double kNow = 800'000'000;
constexpr double kHour = 3600;
const QString kKey = QString::fromLatin1(GrowthWarningStore::kStoreKey);

double now() { return kNow; }

TEST(GrowthWarningStoreTest, AnUnreadableRecordCountsAsNoneIsSetAsideAndLeavesTheOtherKeys)
{
    // What is stored, and the copy set aside.
    const QByteArray oversized = "{\"maps.desktop\":1}" + QByteArray(GrowthWarningStore::kMaxBlobBytes, ' ');
    // Each entry has a name for failure messages, the value planted, and the bytes expected in the
    // copy. The oversized record is valid JSON followed by blanks, so only its length rules it
    // out. The empty id comes with a good time, so only the id does.
    const std::vector<std::tuple<std::string, QVariant, QByteArray>> cases = {
        {"cut short", QByteArray("{\"maps.desktop\":8000"), QByteArray("{\"maps.desktop\":8000")},
        {"an array", QByteArray("[1,2]"), QByteArray("[1,2]")},
        {"a time that is no number", QByteArray("{\"maps.desktop\":\"soon\"}"), QByteArray("{\"maps.desktop\":\"soon\"}")},
        {"an empty id", QByteArray("{\"\":800000000}"), QByteArray("{\"\":800000000}")},
        {"oversized", oversized, oversized},
        {"text, not bytes", QStringLiteral("garbage"), QByteArray("garbage")},
    };
    for (const auto& [name, value, blob] : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("Lumora.conf");
        {
            // The inner scope matters: QSettings writes its changes out at the latest when it is
            // destroyed, and the store below has to find them in the file.
            QSettings settings(path, QSettings::IniFormat);
            settings.setValue(kKey, value);
            settings.setValue("minutes", QByteArray("[]"));
            settings.setValue("warnWhenMemoryRunsLow", false);
        }
        SettingsStore store(path);
        GrowthWarningStore warned(store, now);
        EXPECT_TRUE(warned.stored().empty()) << name;

        const QFileInfo file(path);
        const QStringList setAside = file.dir().entryList({file.fileName() + "." + kKey + "-unreadable-*"});
        ASSERT_EQ(setAside.size(), 1) << name;
        QFile copy(file.dir().filePath(setAside[0]));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), blob) << name;

        // Saving works again after the bad record. The reread goes through a new store, so it
        // checks the file and not what this one holds in memory.
        warned.save({{"maps.desktop", kNow}});
        SettingsStore reread(path);
        EXPECT_EQ(GrowthWarningStore(reread, now).stored(), (GrowthWarning::Warned{{"maps.desktop", kNow}})) << name;
        EXPECT_EQ(reread.blob("minutes"), "[]") << name;
        EXPECT_EQ(reread.flag("warnWhenMemoryRunsLow"), false) << name;
    }
}

// Two Lumoras on one home, each with the store as it read it at its start.
TEST(GrowthWarningStoreTest, TwoStoresOnOneFileKeepEachApplicationsLaterWarning)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lumora.conf");
    SettingsStore firstStore(path);
    SettingsStore secondStore(path);
    GrowthWarningStore first(firstStore, now);
    GrowthWarningStore second(secondStore, now);

    first.save({{"maps.desktop", kNow - 3 * kHour}, {"editor.desktop", kNow - kHour}});
    // This store loaded before the first one saved, so it knows nothing of editor.desktop. The
    // merge takes that from the file, prefers 2 hours ago to 3 for maps.desktop, and drops
    // stale.desktop, 7 hours old.
    second.save({{"maps.desktop", kNow - 2 * kHour}, {"files.desktop", kNow - 10}, {"stale.desktop", kNow - 7 * kHour}});
    const GrowthWarning::Warned both = {
        {"maps.desktop", kNow - 2 * kHour}, {"editor.desktop", kNow - kHour}, {"files.desktop", kNow - 10}};
    EXPECT_EQ(second.stored(), both) << "the later time of each; one that holds nothing back any more goes";

    firstStore.setFlag("warnWhenMemoryRunsLow", true);  // any save takes in the file's warnings
    EXPECT_EQ(first.stored(), both);
    SettingsStore reread(path);
    EXPECT_EQ(GrowthWarningStore(reread, now).stored(), both);
}

}  // namespace
