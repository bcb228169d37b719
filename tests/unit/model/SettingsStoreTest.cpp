// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <functional>
#include <sys/stat.h>

#include "model/HistoryCodec.h"
#include "model/HistoryMerge.h"
#include "model/SettingsStore.h"
#include "support/FifoRelease.h"

namespace {

// QSettings fixes the user's config folder at its first use in a process, so
// this is the only test that opens the default store.
TEST(SettingsStoreTest, DefaultFileIsLumoraConfInTheConfigFolder)
{
    QTemporaryDir config;
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    // The variable has to be set before the default store is constructed, or the file would land
    // in the real config folder.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    SettingsStore().setBlob("minutes", "[]");
    qputenv("XDG_CONFIG_HOME", previous);

    QFile file(config.filePath("Lumora/Lumora.conf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // QSettings puts keys without a group under [General] and marks bytes with @ByteArray, which
    // tells them from text when they are read back.
    EXPECT_EQ(file.readAll(), "[General]\nminutes=@ByteArray([])\n");
}

TEST(SettingsStoreTest, OnlyByteBlobsCount)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lumora.conf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // On disk the second value is a quoted string with its inner quotes escaped, the way QSettings
    // writes a value that contains quotes and commas.
    file.write("[General]\nminutes=[]\ncleanups=\"@ByteArray([{\\\"date\\\":1,\\\"freed\\\":2}])\"\n");
    file.close();

    const SettingsStore store(path);
    EXPECT_EQ(store.blob("minutes"), std::nullopt);  // a text, not bytes
    EXPECT_EQ(store.blob("cleanups"), "[{\"date\":1,\"freed\":2}]");
    EXPECT_EQ(store.blob("missing"), std::nullopt);
}

// A file that cannot be opened gives the same empty result as an empty one, so the callers compare
// with text that is not empty.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A 50 MB value would be read, carried and written again at every save.
TEST(SettingsStoreTest, AFileFarLargerThanLumoraWritesIsSetAsideAndTheStoreStartsEmpty)
{
    QTemporaryDir dir;
    // The run of x alone is as long as the limit, so the lines around it push the file over. The
    // minutes entry is well formed: getting nothing for it shows that the file was not loaded, not
    // that the value was bad.
    const QByteArray huge = "[General]\nminutes=@ByteArray([])\nunknown=" + QByteArray(SettingsStore::kFileLimit, 'x') + "\n";
    struct Case { const char* name; bool throughLink; };
    for (const Case c : {Case{"plain", false}, Case{"linked", true}}) {
        QDir(dir.path()).mkdir(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + "/Lumora.conf");
        // In the linked case the path is a symbolic link and the data lies beside it under another
        // name.
        const QString dataFile = c.throughLink ? dir.filePath(QString::fromLatin1(c.name) + "/dotfiles.conf") : path;
        QFile file(dataFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(huge);
        file.close();
        if (c.throughLink) {
            ASSERT_TRUE(QFile::link(dataFile, path));
        }

        SettingsStore store(path);
        EXPECT_EQ(store.blob("minutes"), std::nullopt) << c.name;
        // The file set aside carries the name of the link's target, not that of the link, so the
        // pattern is built from dataFile.
        const QStringList setAside = QDir(dir.filePath(c.name)).entryList({QFileInfo(dataFile).fileName() + ".too-large-*"});
        ASSERT_EQ(setAside.size(), 1) << c.name;
        EXPECT_EQ(contents(dir.filePath(QString::fromLatin1(c.name) + "/" + setAside[0])), huge) << c.name;

        store.setBlob("minutes", "[1]");
        EXPECT_EQ(QFileInfo(path).isSymLink(), c.throughLink) << c.name << ": the link stays a link";
        // The unknown key is gone as well: nothing of the oversized file is carried into the new
        // one.
        EXPECT_EQ(contents(dataFile), "[General]\nminutes=@ByteArray([1])\n") << c.name;
    }
}

TEST(SettingsStoreTest, EachSaveWritesEveryKey)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config/Lumora.conf");
    QDir(dir.path()).mkdir("config");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\ncleanups=@ByteArray([2])\n");
    file.close();

    SettingsStore store(path);
    store.setBlob("minutes", "[1]");
    // The clean-ups were read when the store was opened and are written back beside the new key.
    EXPECT_EQ(contents(path), "[General]\ncleanups=@ByteArray([2])\nminutes=@ByteArray([1])\n");
    QDir(dir.filePath("config")).removeRecursively();  // the user cleans up ~/.config
    store.setBlob("minutes", "[3]");
    // With the folder gone, the clean-ups can only come from the store's memory, and the save has
    // to create the folder again.
    EXPECT_EQ(contents(path), "[General]\ncleanups=@ByteArray([2])\nminutes=@ByteArray([3])\n");
}

// A switch set after start-up survives the next save of a list, and a
// reopened store reads it back.
TEST(SettingsStoreTest, ASwitchSurvivesTheNextSaveOfAList)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lumora.conf");
    {
        SettingsStore store(path);
        // A switch that was never set reads as nullopt, which is not equal to false, so the checks
        // below cannot pass on a lost value.
        EXPECT_EQ(store.flag("warn"), std::nullopt);
        store.setFlag("warn", false);
        store.setBlob("minutes", "[1]");
        EXPECT_EQ(store.flag("warn"), false);
    }
    SettingsStore reopened(path);
    EXPECT_EQ(reopened.flag("warn"), false);
    EXPECT_EQ(reopened.blob("minutes"), QByteArray("[1]"));
}

}  // namespace

namespace {

// The same dates in the same order give the same bytes, since each record frees 1, so blobs can be
// compared without decoding them.
QByteArray cleanupsBlob(std::initializer_list<double> dates)
{
    QList<Cleanup> cleanups;
    for (double date : dates)
        cleanups.append({date, 1});
    return *HistoryCodec::encode(cleanups);
}

// Two Lumoras on one home: B read the file before A stored its clean-ups, then
// saves something else. Neither undoes what the other stored.
TEST(SettingsStoreTest, ASaveKeepsWhatAnotherLumoraStoredMeanwhile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lumora.conf");
    SettingsStore a(path);
    SettingsStore b(path);
    // The merge is registered for this one key and on both stores, before either saves, because
    // each save below may meet a list that the other stored.
    for (SettingsStore* store : {&a, &b})
        store->setMerge("cleanups", HistoryMerge::cleanupsMerge());

    a.setBlob("cleanups", cleanupsBlob({1, 2}));
    b.setFlag("warn", false);
    EXPECT_EQ(SettingsStore(path).blob("cleanups"), cleanupsBlob({1, 2}));
    // Saving the switch also brought A's clean-ups into B's memory, although B itself never set
    // any.
    EXPECT_EQ(b.blob("cleanups"), cleanupsBlob({1, 2}));

    b.setBlob("cleanups", cleanupsBlob({1, 2, 3}));
    // The file holds 1, 2, 3 and A brings 1, 2, 4, so the merge leaves 1, 2, 3, 4.
    a.setBlob("cleanups", cleanupsBlob({1, 2, 4}));  // A never saw 3
    a.setBlob("minutes", "[]");                      // nor the switch B set
    const SettingsStore reopened(path);
    EXPECT_EQ(reopened.blob("cleanups"), cleanupsBlob({1, 2, 3, 4}));
    EXPECT_EQ(reopened.flag("warn"), false);
}

// Reading a FIFO waits for a writer: Lumora would never start.
TEST(SettingsStoreTest, AnythingButARegularFileIsSetAsideAndTheStoreStartsEmpty)
{
    QTemporaryDir dir;
    struct Case { const char* name; std::function<bool(const QString&)> make; };
    const Case cases[] = {
        {"fifo", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"folder", [](const QString& path) { return QDir().mkpath(path); }},
    };
    for (const Case& c : cases) {
        QDir(dir.path()).mkdir(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + "/Lumora.conf");
        ASSERT_TRUE(c.make(path)) << c.name;

        // The starting value is neither nullopt nor anything stored, so finding nullopt later
        // proves that the read came back and assigned its result.
        std::optional<QByteArray> loaded = "unread";
        ASSERT_TRUE(returnsBesideAFifo(path.toStdString(), [&] { loaded = SettingsStore(path).blob("minutes"); }))
            << c.name << ": the store waited on what is at its path";
        EXPECT_EQ(loaded, std::nullopt) << c.name;
        // QDir lists a FIFO only when the System filter is given, and AllEntries is what includes
        // the folder.
        EXPECT_EQ(QDir(dir.filePath(c.name)).entryList({"Lumora.conf.not-a-file-*"}, QDir::AllEntries | QDir::System).size(), 1)
            << c.name;

        // Once the obstacle has been moved aside, the path is free for a regular file.
        SettingsStore(path).setBlob("minutes", "[1]");
        EXPECT_EQ(contents(path), "[General]\nminutes=@ByteArray([1])\n") << c.name;
    }
}

// A link to a device or to another program's FIFO (ln -s /dev/null is a common
// way to keep a program's settings from being stored) must not get what it
// leads to renamed: the link is set aside instead.
TEST(SettingsStoreTest, ALinkToSomethingNotAFileIsSetAsideAndWhatItLeadsToIsLeftAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("other"));
    const QString fifo = dir.filePath("other/daemon.fifo");
    const QString path = dir.filePath("Lumora.conf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(fifo, path));

    ASSERT_TRUE(returnsBesideAFifo(fifo.toStdString(), [&] { SettingsStore(path).setBlob("minutes", "[1]"); }));
    struct stat st;
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0) << "the FIFO was moved";
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(QDir(dir.filePath("other")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(), 1);
    const QStringList setAside = QDir(dir.path()).entryList({"Lumora.conf.not-a-file-*"}, QDir::AllEntries | QDir::System);
    ASSERT_EQ(setAside.size(), 1);
    EXPECT_EQ(QFileInfo(dir.filePath(setAside[0])).symLinkTarget(), fifo) << "the link is kept, set aside";
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(contents(path), "[General]\nminutes=@ByteArray([1])\n");
}

// A lock that cannot be taken is read to see whether it is stale: a FIFO in its
// place would hold Lumora's start, and every save, for good.
TEST(SettingsStoreTest, AFifoInPlaceOfALockIsSetAsideAndTheStoreWorks)
{
    for (const char* lock : {"Lumora.conf.merge-lock", "Lumora.conf.lock"}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("Lumora.conf");
        const QString fifo = dir.filePath(lock);
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

        ASSERT_TRUE(returnsBesideAFifo(fifo.toStdString(), [&] { SettingsStore(path).setBlob("minutes", "[1]"); }))
            << lock << ": the store waited on the lock's FIFO";
        EXPECT_EQ(contents(path), "[General]\nminutes=@ByteArray([1])\n") << lock;
        EXPECT_EQ(QDir(dir.path()).entryList({QString::fromLatin1(lock) + ".not-a-file-*"}, QDir::AllEntries | QDir::System).size(), 1)
            << lock;
    }
}

// A kill between writing the new file and renaming it over the old one leaves
// the new one under a temporary name.
TEST(SettingsStoreTest, TemporaryFilesOfInterruptedSavesAreRemovedAtStart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lumora.conf");
    // Each of these misses the pattern of a temporary file, which is the store's file name, a dot
    // and six letters: backup1 is seven characters long and has a digit, AbC1eF has a digit,
    // Other.conf is another file, and the last name lacks the dot.
    const QStringList kept = {"Lumora.conf", "Lumora.conf.too-large-20260101T000000", "Lumora.conf.backup1",
                              "Lumora.conf.AbC1eF", "Other.conf.AbCdEf", "Lumora.confAbCdEf"};
    const QStringList stale = {"Lumora.conf.AbCdEf", "Lumora.conf.NRUSUK"};
    for (const QString& name : kept + stale) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\nminutes=@ByteArray([])\n");
    }
    // The link's own name fits the pattern, yet a link is kept. Its target is removed, which
    // leaves it dangling.
    ASSERT_TRUE(QFile::link(dir.filePath("Lumora.conf.AbCdEf"), dir.filePath("Lumora.conf.LinkEd")));

    {
        // Another Lumora is writing: its temporary file is not stale.
        QLockFile writing(path + ".lock");
        // The lock is held until the end of this block, so the first store must leave the
        // temporary files alone and the second one finds the lock free.
        ASSERT_TRUE(writing.lock());
        SettingsStore store(path);
        EXPECT_TRUE(QFileInfo::exists(dir.filePath("Lumora.conf.NRUSUK")));
    }
    SettingsStore store(path);
    // The System filter is needed to list the dangling link. The list is compared as a whole, so a
    // lock file left behind would fail the test too.
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden);
    QStringList expected = kept + QStringList{"Lumora.conf.LinkEd"};
    left.sort();
    expected.sort();
    EXPECT_EQ(left.join(' ').toStdString(), expected.join(' ').toStdString());
}

}  // namespace
