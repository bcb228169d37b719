// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/AppUsagePrinters.h"

#include "platform/linux/desktop-entries/DesktopIndex.h"
#include "platform/linux/processes/ProcAppDirectory.h"
#include "platform/linux/processes/ProcWalk.h"
#include "platform/linux/processes/ProcessCache.h"
#include "core/ProcessScanner.h"

namespace {

namespace fs = std::filesystem;

// Walks a copied proc tree again and again through one ProcessCache, changing files in between, to
// tell what the cache keeps from what it reads anew. Each test gets its own fixture object and so
// starts with an empty cache and a fresh copy. The cache is given its DesktopIndex in SetUp,
// before the first walk; readProcesses then fills it with processes, and ProcAppDirectory looks up
// applications through the same cache.
const std::string kEntries = LUMORA_PLATFORM_TESTS "/desktop-entries/fixtures";
const std::string kDesktop = LUMORA_PLATFORM_TESTS "/processes/fixtures/procs-desktop";
constexpr uint32_t kUser = 1000;  // whose desktop the fixture is
// Both paths are what follows "0::" in a cgroup file, and a walk reports them unchanged as
// appUnit.
const std::string kBrowserUnit = "/user.slice/user-1000.slice/user@1000.service/app.slice/app-gnome-browser-4242.scope";
const std::string kNotesUnit = "/user.slice/user-1000.slice/user@1000.service/app.slice/app-flatpak-org.example.Notes-1.scope";

// Every call builds a separate index from the same directories, so two results have equal content
// but are different objects.
std::shared_ptr<const DesktopIndex> fixtureIndex()
{
    return std::make_shared<const DesktopIndex>(
        DesktopSearch{{kEntries + "/applications-home", kEntries + "/applications-system"}, "", kEntries + "/applications-bin"});
}

// A copy of the desktop fixture that a test changes between walks.
class ProcessCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's own pid in the name keeps test processes running side by side out of each
        // other's copy.
        const fs::path dir = fs::temp_directory_path() / ("lumora-cache-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        // With copy_symlinks the links stay links; otherwise the copy would follow each exe link
        // to a program that need not exist here.
        fs::copy(kDesktop, dir, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        proc = dir.string();
        index = fixtureIndex();
        cache.useIndex(index);
    }
    void TearDown() override { fs::remove_all(proc); }

    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is on file before the next walk reads it.
    void write(const std::string& file, const std::string& text) { std::ofstream(proc + '/' + file) << text; }

    std::string unitOf(int32_t pid)
    {
        for (const ProcessRecord& r : readProcesses(proc, kUser, &cache)) {
            if (r.handle.pid == pid)
                return r.appUnit;
        }
        // Differs from an empty appUnit, so a process missing from the walk can't pass for one
        // without a unit.
        return "(not walked)";
    }

    // Gives "" when no application is found. The index is a parameter so that a test can pass
    // another one than the cache holds.
    std::string entryOf(int32_t pid, const DesktopIndex& in)
    {
        const std::optional<AppIdentity> app = ProcAppDirectory(proc, kUser, in, nullptr, &cache).find(pid);
        return app ? app->entry : "";
    }

    std::string proc;
    std::shared_ptr<const DesktopIndex> index;
    ProcessCache cache;
};

TEST_F(ProcessCacheTest, ACgroupIsReadOncePerProcess)
{
    const std::string browserStat = "702 (browser) S 710 710 710 0 -1 4194560 100 0 0 0 10 5 0 0 20 0 1 0 6002 1 1\n";
    struct Case { const char* what; std::string stat; std::string unit; };
    // The cgroup changes in all three cases; only a new start time (6002 to 7000) or a new name
    // (browser to notes) makes the cache read it again.
    const Case cases[] = {
        {"the same process", browserStat, kBrowserUnit},
        {"the pid reused by a process started later", "702 (browser) S 710 710 710 0 -1 4194560 100 0 0 0 10 5 0 0 20 0 1 0 7000 1 1\n", kNotesUnit},
        {"the process executing another program", "702 (notes) S 710 710 710 0 -1 4194560 100 0 0 0 10 5 0 0 20 0 1 0 6002 1 1\n", kNotesUnit},
    };
    for (const Case& c : cases) {
        // Puts the first identity back, since the case before may have left the cache with another
        // start time or name for pid 702.
        write("702/stat", browserStat);
        write("702/cgroup", "0::" + kBrowserUnit + "\n");
        ASSERT_EQ(unitOf(702), kBrowserUnit) << c.what;
        write("702/stat", c.stat);
        write("702/cgroup", "0::" + kNotesUnit + "\n");
        EXPECT_EQ(unitOf(702), c.unit) << c.what;
    }
}

TEST_F(ProcessCacheTest, AMatchIsMadeOncePerProcessAndIndex)
{
    readProcesses(proc, kUser, &cache);
    ASSERT_EQ(entryOf(602, *index), "editor.desktop");
    // From here on a fresh match of 602 finds no entry, so "editor.desktop" can only come from the
    // cache.
    fs::remove(proc + "/602/exe");
    fs::create_symlink("/usr/bin/something-else", proc + "/602/exe");
    EXPECT_EQ(entryOf(602, *index), "editor.desktop") << "kept while the process lives";

    const std::shared_ptr<const DesktopIndex> rebuilt = fixtureIndex();
    EXPECT_EQ(entryOf(602, *rebuilt), "") << "another index than the cache's is matched afresh";
    cache.useIndex(rebuilt);
    EXPECT_EQ(entryOf(602, *rebuilt), "") << "a new index forgets the old matches";
}

TEST_F(ProcessCacheTest, AProcessGoneIsForgotten)
{
    const size_t walked = readProcesses(proc, kUser, &cache).size();
    EXPECT_EQ(cache.size(), walked);
    fs::remove_all(proc + "/602");
    EXPECT_EQ(readProcesses(proc, kUser, &cache).size(), walked - 1);
    EXPECT_EQ(cache.size(), walked - 1);
}

TEST_F(ProcessCacheTest, AWalkFromTheCacheChargesAsAColdOne)
{
    const std::vector<ProcessRecord> cold = readProcesses(proc, kUser);
    const FootprintsByOwner expected = ProcessScanner::chargeToOwners(cold, ProcAppDirectory(proc, kUser, *index, &cold));
    // Walk 0 fills the cache and walk 1 draws on it; both must give the charges of the walk
    // without a cache.
    for (int walk = 0; walk < 2; ++walk) {
        const std::vector<ProcessRecord> records = readProcesses(proc, kUser, &cache);
        EXPECT_EQ(ProcessScanner::chargeToOwners(records, ProcAppDirectory(proc, kUser, *index, &records, &cache)), expected)
            << "walk " << walk;
    }
}

}  // namespace
