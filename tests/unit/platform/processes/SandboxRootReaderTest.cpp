// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QScopeGuard>
#include <QSemaphore>
#include <string>

#include "platform/linux/processes/SandboxRootReader.h"

namespace {

using namespace std::chrono_literals;

// A file system where "hung/..." never answers until the test ends.
struct FakeRoots {
    // Starts with no permits, so a hung read blocks in acquire() until the test's scope guard
    // releases some.
    QSemaphore hung;
    // Atomic because worker threads count while the test thread reads the number.
    std::atomic<int> reads = 0;
    SandboxRootReader::ReadFile reader()
    {
        return [this](const std::string& path, std::string& out) {
            // Counted before the read can block, so a read that never returns is counted too.
            ++reads;
            if (path.starts_with("hung/"))
                hung.acquire();
            out = "read " + path;
            // A missing path fills the output yet reports failure, so the nullopt expected for it
            // must come from the return value.
            return !path.starts_with("missing/");
        };
    }
};

TEST(SandboxRootReaderTest, ARootThatDoesNotAnswerIsLeftBehindAndNotAskedAgain)
{
    static FakeRoots roots;  // outlives the workers left behind
    // Declared before the reader and so run after its destructor: the reader is destroyed while
    // its hung reads are still blocked, and must not wait for them.
    const auto releaseHungReads = qScopeGuard([&] { roots.hung.release(100); });
    SandboxRootReader reader(roots.reader(), 50ms);

    EXPECT_EQ(reader.read("ok/.flatpak-info", {10, 1}), "read ok/.flatpak-info");
    EXPECT_EQ(reader.read("missing/.flatpak-info", {11, 1}), std::nullopt);
    EXPECT_EQ(reader.read("hung/.flatpak-info", {12, 1}), std::nullopt);
    EXPECT_EQ(reader.read("ok/.flatpak-info", {13, 1}), "read ok/.flatpak-info") << "a fresh worker reads on";

    const int reads = roots.reads;
    EXPECT_EQ(reader.read("hung/.flatpak-info", {12, 1}), std::nullopt);
    EXPECT_EQ(roots.reads, reads) << "the same process is not asked again";
    // Pid 12 again, but with 2 in place of 1 as the second number, which makes it another process.
    EXPECT_EQ(reader.read("ok/.flatpak-info", {12, 2}), "read ok/.flatpak-info") << "a new process under a reused pid is";
}

TEST(SandboxRootReaderTest, GivesUpOnRootsAfterAFewStuckWorkers)
{
    static FakeRoots roots;  // outlives the workers left behind
    const auto releaseHungReads = qScopeGuard([&] { roots.hung.release(100); });
    SandboxRootReader reader(roots.reader(), 20ms);
    // Ten different pids, so no call is refused merely because its process hung before.
    for (int32_t pid = 1; pid <= 10; ++pid)
        EXPECT_EQ(reader.read("hung/.flatpak-info", {pid, 1}), std::nullopt);
    EXPECT_LE(roots.reads, 4) << "threads left behind stay few";
    // The same path is answered in the test above after one hung read; here the reader has given
    // up, even for a process it never asked.
    EXPECT_EQ(reader.read("ok/.flatpak-info", {20, 1}), std::nullopt);
}

}  // namespace
