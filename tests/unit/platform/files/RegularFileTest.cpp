// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "platform/linux/files/RegularFile.h"

namespace {

// Checks two file readers with a size limit, readRegularFile by path and readProcFile by name
// below an open folder, against plain files, procfs, FIFOs, links and devices. The fixture gives
// each test a fresh temporary folder; write fills a file there and returns its path, so the call
// can be passed straight to a reader. The tests reuse one output string and often preload it, so
// that text a reader fails to clear shows up.
class RegularFileTest : public ::testing::Test {
protected:
    // Only joins the names and creates nothing, so path("missing") is a path with no file behind
    // it.
    std::string path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)).toStdString(); }
    std::string write(const char* name, const std::string& text) const
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a reader can open it.
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }

    QTemporaryDir dir_;
};

TEST_F(RegularFileTest, ReadsARegularFileUpToItsLimit)
{
    std::string out = "left over";
    ASSERT_TRUE(readRegularFile(write("entry", "[Desktop Entry]\nName=Notes\n"), out, 64));
    EXPECT_EQ(out, "[Desktop Entry]\nName=Notes\n");
    // The limit is inclusive: 64 bytes pass here, while the 65 bytes of "big" in a later test do
    // not.
    EXPECT_TRUE(readRegularFile(write("exact", std::string(64, 'x')), out, 64));
    EXPECT_EQ(out.size(), 64u);
    EXPECT_TRUE(readRegularFile(write("empty", ""), out, 64));
    EXPECT_EQ(out, "");
}

TEST_F(RegularFileTest, ReadsProcfsFilesThatReportNoSize)
{
    struct stat st;
    ASSERT_EQ(::stat("/proc/self/status", &st), 0);
    ASSERT_EQ(st.st_size, 0);  // what makes procfs special
    std::string out;
    // A size of 0 must not be taken for an empty file; the content has to be read until it ends.
    ASSERT_TRUE(readRegularFile("/proc/self/status", out, 64 * 1024, Links::DoNotFollow));
    EXPECT_NE(out.find("\nUid:"), std::string::npos);
    // The reported size gives no warning here, so the limit is met only while reading, and what
    // was read by then must not stay in out.
    EXPECT_FALSE(readRegularFile("/proc/self/status", out, 16)) << "more than the limit is not read";
    EXPECT_EQ(out, "");
}

// Each of these would block a plain open or read, or hand over far more than a
// file of its kind holds.
TEST_F(RegularFileTest, RefusesWhatIsNotASmallRegularFile)
{
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink(path("fifo").c_str(), path("link-to-fifo").c_str()), 0);
    write("big", std::string(65, 'x'));
    ASSERT_EQ(::symlink(path("big").c_str(), path("link-to-big").c_str()), 0);
    write("small", "ok");
    ASSERT_EQ(::symlink(path("small").c_str(), path("link").c_str()), 0);

    std::string out;
    // The two links are refused because of what they point to: links are followed by default, as
    // the link to the small file shows further down.
    for (const char* name : {"fifo", "link-to-fifo", "big", "link-to-big", "missing"}) {
        out = "left over";
        EXPECT_FALSE(readRegularFile(path(name), out, 64)) << name;
        EXPECT_EQ(out, "") << name;
    }
    EXPECT_FALSE(readRegularFile(dir_.path().toStdString(), out, 64)) << "a folder";
    EXPECT_FALSE(readRegularFile("/dev/zero", out, 64)) << "a device";
    EXPECT_TRUE(readRegularFile(path("link"), out, 64));
    EXPECT_FALSE(readRegularFile(path("link"), out, 64, Links::DoNotFollow));
}

// The walk's reader of /proc/<pid>/ files, which trusts a short read to be the end.
TEST_F(RegularFileTest, ReadsProcessFilesUnderAnOpenTree)
{
    // A descriptor opened with O_PATH cannot be read from; it serves as the starting point for
    // looking up names below it.
    const int proc = ::open("/proc", O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(proc, 0);
    std::string out;
    ASSERT_TRUE(readProcFile(proc, (std::to_string(::getpid()) + "/status").c_str(), out, 64 * 1024));
    EXPECT_NE(out.find("\nUid:"), std::string::npos);
    EXPECT_EQ(out.back(), '\n') << "the whole file";
    ::close(proc);

    // A fixture tree: a file longer than the first read is still read whole.
    const int tree = ::open(dir_.path().toLocal8Bit().constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(tree, 0);
    const std::string longStatus(10000, 's');
    // Written after the folder was opened. The descriptor refers to the folder itself and not to a
    // list of its files, so the new name is found.
    write("long", longStatus);
    ASSERT_TRUE(readProcFile(tree, "long", out, 64 * 1024));
    EXPECT_EQ(out, longStatus);

    // A FIFO with no writer reads as empty, at once.
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    out = "left over";
    // The return value is left open on purpose of this case: what counts is that the call comes
    // back and that out is cleared.
    readProcFile(tree, "fifo", out, 64 * 1024);
    EXPECT_EQ(out, "");
    ASSERT_EQ(::symlink(path("long").c_str(), path("link").c_str()), 0);
    for (const char* name : {"link", "missing"}) {
        out = "left over";
        EXPECT_FALSE(readProcFile(tree, name, out, 64 * 1024)) << name;
        EXPECT_EQ(out, "") << name;
    }
    // One byte less than the 10000 the file holds.
    EXPECT_FALSE(readProcFile(tree, "long", out, 9999)) << "more than the limit";
    EXPECT_FALSE(readProcFile(tree, "/dev/zero", out, 64)) << "a device";
    ::close(tree);
}

}  // namespace
