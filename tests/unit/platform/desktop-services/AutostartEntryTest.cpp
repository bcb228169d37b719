// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "platform/linux/desktop-services/AutostartEntry.h"
#include "support/FifoRelease.h"

namespace {

// Checks an autostart switch whose state is a desktop file on disk. The switch tests work in a
// temporary folder of their own, put the path into some starting condition, drive an
// AutostartEntry with setEnabled and compare the file that results with kEntry. The last two tests
// leave the switch aside: one checks the path built from the config folder, the other how a
// program path is escaped for the Exec line.
const QByteArray kEntry = "[Desktop Entry]\nType=Application\nName=Lumora\nExec=lumora --background\n";

// Makes the parent folder first, so a test can name a path in a folder that does not exist yet. A
// failed ASSERT_TRUE returns from this helper alone; the calling test goes on and has to notice
// through its own checks.
void write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A file that cannot be opened reads the same as an empty one, so a test that needs to know a file
// is gone has to ask QFileInfo::exists.
QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(AutostartEntryTest, SwitchingOnWritesTheEntryAndOffRemovesIt)
{
    QTemporaryDir home;
    // The autostart folder does not exist yet on a fresh account.
    const QString path = home.path() + QStringLiteral("/config/autostart/io.github.lumora.Lumora.desktop");
    AutostartEntry entry(path, kEntry);
    EXPECT_FALSE(entry.isEnabled());

    ASSERT_TRUE(entry.setEnabled(true));
    EXPECT_EQ(read(path), kEntry);
    EXPECT_TRUE(entry.isEnabled());

    ASSERT_TRUE(entry.setEnabled(false));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(entry.isEnabled());
    // Switching off an entry that is already gone counts as success.
    EXPECT_TRUE(entry.setEnabled(false));
}

TEST(AutostartEntryTest, TheStateIsTheFileThatIsThere)
{
    struct Case { const char* text; bool enabled; };
    // Two keys switch an entry off, and they count only inside the [Desktop Entry] group:
    // Hidden=true and X-GNOME-Autostart-enabled=false. Anything else, even an empty or unreadable
    // file, is on because the file is there.
    const Case cases[] = {
        {"[Desktop Entry]\nExec=lumora\n", true},
        {"[Desktop Entry]\nExec=lumora\nHidden=true\n", false},     // switched off by the desktop
        {"[Desktop Entry]\nHidden = false\n", true},
        {"[Desktop Entry]\nExec=lumora\nX-GNOME-Autostart-enabled=false\n", false},  // switched off by GNOME
        {"[Desktop Entry]\nExec=lumora\nX-GNOME-Autostart-enabled=true\n", true},
        {"[Other]\nHidden=true\n[Desktop Entry]\nExec=x\n", true},  // another group's key
        {"", true},
        {"\xff\xfe garbage \0 ]]]", true},
    };
    QTemporaryDir home;
    const QString path = home.path() + QStringLiteral("/autostart/lumora.desktop");
    // Made once, before the file exists, and asked again after each rewrite, so the answer has to
    // come from the disk at the time of the call and not from a remembered state.
    const AutostartEntry entry(path, kEntry);
    for (const Case& c : cases) {
        write(path, QByteArray(c.text));
        EXPECT_EQ(entry.isEnabled(), c.enabled) << c.text;
    }
}

// The menu reads the entry on the GUI thread as it opens: whatever is at the
// path, the read never waits, and switching on puts the entry in its place.
TEST(AutostartEntryTest, AFifoAtThePathReadsAsOffAtOnce)
{
    QTemporaryDir home;
    const QString path = home.path() + QStringLiteral("/lumora.desktop");
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    AutostartEntry entry(path, kEntry);
    // Starts as true so that the false expected below can only come from the call inside the
    // lambda.
    bool enabled = true;
    ASSERT_TRUE(returnsBesideAFifo(path.toStdString(), [&] { enabled = entry.isEnabled(); }));
    EXPECT_FALSE(enabled);
    // This has to come before read, whose plain open would wait on a FIFO that has no writer.
    ASSERT_TRUE(entry.setEnabled(true));
    EXPECT_EQ(read(path), kEntry);
}

TEST(AutostartEntryTest, SwitchingOnReplacesAnEntryTheDesktopHid)
{
    QTemporaryDir home;
    const QString path = home.path() + QStringLiteral("/autostart/lumora.desktop");
    write(path, "[Desktop Entry]\nHidden=true\n");
    AutostartEntry entry(path, kEntry);
    ASSERT_TRUE(entry.setEnabled(true));
    EXPECT_TRUE(entry.isEnabled());
    // Comparing the whole text shows that the entry was written anew, not that its Hidden line was
    // edited.
    EXPECT_EQ(read(path), kEntry);
}

TEST(AutostartEntryTest, AnUnwritableFolderIsReported)
{
    QTemporaryDir home;
    // A file where the autostart folder should be.
    write(home.path() + QStringLiteral("/autostart"), "not a folder");
    AutostartEntry entry(home.path() + QStringLiteral("/autostart/lumora.desktop"), kEntry);
    // No folder can be made where a regular file already has the name, so the write cannot succeed
    // and the state has to stay off.
    EXPECT_FALSE(entry.setEnabled(true));
    EXPECT_FALSE(entry.isEnabled());
}

TEST(AutostartEntryTest, UserPathIsInTheConfigFolder)
{
    QTemporaryDir home;
    // Set before the call because userPath has to take the folder from the environment.
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    EXPECT_EQ(AutostartEntry::userPath(QStringLiteral("io.github.lumora.Lumora")),
              home.path() + QStringLiteral("/autostart/io.github.lumora.Lumora.desktop"));
    // The environment belongs to the whole test process. EXPECT_EQ does not return on failure, so
    // this line is reached either way.
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(AutostartEntryTest, ExecQuoting)
{
    struct Case { const char* program; const char* exec; };
    // Two rounds of escaping apply. Quoting puts a backslash before a double quote, a dollar sign
    // or a backslash, and the desktop file's string rules then double each backslash. So $HOME
    // gets two backslashes in front, and one backslash in the path becomes four. A percent sign is
    // doubled because Exec uses it for field codes, but it does not call for quotes.
    const Case cases[] = {
        {"/usr/bin/lumora", "/usr/bin/lumora"},
        {"/home/me/my build/lumora", "\"/home/me/my build/lumora\""},
        {"/opt/100%/lumora", "/opt/100%%/lumora"},
        {"/tmp/a\"b/lumora", "\"/tmp/a\\\\\"b/lumora\""},
        {"/tmp/$HOME/lumora", "\"/tmp/\\\\$HOME/lumora\""},
        {"/tmp/back\\slash/lumora", "\"/tmp/back\\\\\\\\slash/lumora\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(execQuoted(QString::fromUtf8(c.program)).toStdString(), c.exec) << c.program;
}

} // namespace
