#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "model/SettingsStore.h"

namespace {

// QSettings fixes the user's config folder at its first use in a process, so
// this is the only test that opens the default store.
TEST(SettingsStoreTest, DefaultFileIsLumoraConfInTheConfigFolder)
{
    QTemporaryDir config;
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    SettingsStore().setBlob("minutes", "[]");
    qputenv("XDG_CONFIG_HOME", previous);

    QFile file(config.filePath("Lumora/Lumora.conf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "[General]\nminutes=@ByteArray([])\n");
}

TEST(SettingsStoreTest, OnlyByteBlobsCount)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lumora.conf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\nminutes=[]\ncleanups=\"@ByteArray([{\\\"date\\\":1,\\\"freed\\\":2}])\"\n");
    file.close();

    const SettingsStore store(path);
    EXPECT_EQ(store.blob("minutes"), std::nullopt);  // a text, not bytes
    EXPECT_EQ(store.blob("cleanups"), "[{\"date\":1,\"freed\":2}]");
    EXPECT_EQ(store.blob("missing"), std::nullopt);
}

}  // namespace
