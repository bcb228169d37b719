#include <gtest/gtest.h>

#include <algorithm>

#include "support/AppUsagePrinters.h"

#include "platform/linux/desktop-entries/DesktopIndex.h"
#include "platform/linux/processes/ProcAppDirectory.h"
#include "platform/linux/processes/ProcWalk.h"
#include "core/ProcessScanner.h"

namespace {

const std::string kEntries = LUMORA_PLATFORM_TESTS "/desktop-entries/fixtures";
const std::string kFixtures = LUMORA_PLATFORM_TESTS "/processes/fixtures";
const std::string kProc = kFixtures + "/procs-desktop";
constexpr int64_t KiB = 1024;

DesktopSearch fixtureSearch()
{
    return {{kEntries + "/applications-home", kEntries + "/applications-system"}, "", kEntries + "/applications-bin"};
}

const ProcessRecord* byPid(const std::vector<ProcessRecord>& records, int32_t pid)
{
    auto it = std::find_if(records.begin(), records.end(), [pid](const ProcessRecord& r) { return r.handle.pid == pid; });
    return it == records.end() ? nullptr : &*it;
}

TEST(ProcWalkTest, ReadsProcessesWithUserMemoryOnly)
{
    const std::vector<ProcessRecord> records = readProcesses(kProc);
    std::vector<int32_t> pids;
    for (const ProcessRecord& r : records)
        pids.push_back(r.handle.pid);
    std::sort(pids.begin(), pids.end());
    // Left out: kernel threads 2 and 3, zombie 1200, vanished 1100, unparsable 1150.
    const std::vector<int32_t> expected = {1,   300, 400, 500, 520, 600, 601, 602, 603, 604, 610,  611,  701, 702,
                                           703, 704, 705, 710, 800, 801, 900, 950, 951, 1000, 1050};
    EXPECT_EQ(pids, expected);
}

TEST(ProcWalkTest, RecordFields)
{
    const std::vector<ProcessRecord> records = readProcesses(kProc);
    const std::string browserUnit =
        "/user.slice/user-1000.slice/user@1000.service/app.slice/app-gnome-browser-4242.scope";
    struct Case {
        int32_t pid;
        uint64_t startTime;
        uint32_t uid;
        int32_t parent;
        int32_t session;
        int64_t footprint;
        std::string unit = {};
        bool userManager = false;
    };
    const Case cases[] = {
        // ')' and spaces in the name.
        {.pid = 702, .startTime = 6002, .uid = 1000, .parent = 710, .session = 710,
            .footprint = 20000 * KiB, .unit = browserUnit},
        // Newline in the name.
        {.pid = 703, .startTime = 6003, .uid = 1000, .parent = 710, .session = 710,
            .footprint = 20000 * KiB, .unit = browserUnit},
        // Invalid UTF-8 in the name.
        {.pid = 704, .startTime = 6004, .uid = 1000, .parent = 710, .session = 710,
            .footprint = 20000 * KiB, .unit = browserUnit},
        // Resident plus swapped.
        {.pid = 705, .startTime = 6005, .uid = 1000, .parent = 710, .session = 710,
            .footprint = 20000 * KiB, .unit = browserUnit},
        {.pid = 611, .startTime = 411, .uid = 0, .parent = 610, .session = 601, .footprint = 20000 * KiB},
        {.pid = 400, .startTime = 200, .uid = 1000, .parent = 1, .session = 400,
            .footprint = 3000 * KiB, .userManager = true},
        {.pid = 1, .startTime = 1, .uid = 0, .parent = 0, .session = 1, .footprint = 4000 * KiB},
    };
    for (const Case& c : cases) {
        const ProcessRecord* r = byPid(records, c.pid);
        ASSERT_TRUE(r) << c.pid;
        EXPECT_EQ(r->handle, (ProcessHandle{c.pid, c.startTime, c.uid})) << c.pid;
        EXPECT_EQ(r->parent, c.parent) << c.pid;
        EXPECT_EQ(r->session, c.session) << c.pid;
        EXPECT_EQ(r->footprint, c.footprint) << c.pid;
        EXPECT_EQ(r->appUnit, c.unit) << c.pid;
        EXPECT_EQ(r->userManager, c.userManager) << c.pid;
    }
}

TEST(ProcWalkTest, UnlistableTreeGivesNothing)
{
    EXPECT_TRUE(readProcesses(kFixtures + "/no-such-proc").empty());
    const DesktopIndex index(fixtureSearch());
    const ProcAppDirectory directory(kFixtures + "/no-such-proc", index);
    const FootprintsByOwner footprints = ProcessScanner::chargeToOwners(readProcesses(kFixtures + "/no-such-proc"), directory);
    EXPECT_TRUE(footprints.empty());
    EXPECT_TRUE(ProcessScanner::rankApps(footprints, directory).empty());
}

TEST(ProcWalkTest, MatchesProcessesToDesktopEntries)
{
    const DesktopIndex index(fixtureSearch());
    const ProcAppDirectory directory(kProc, index);
    struct Case { int32_t pid; std::string entry; const char* how; };  // entry "" means none
    const Case cases[] = {
        {710, "browser.desktop", "application unit"},
        {1050, "org.example.Dash-Tool.desktop", "escaped application unit"},
        {800, "org.example.Notes.desktop", "flatpak unit"},
        {900, "org.example.Viewer.desktop", "flatpak info"},
        {950, "launched.desktop", "launched desktop file"},
        {951, "", "launched desktop file meant for another pid"},
        {602, "editor.desktop", "executable file name"},
        {600, "terminal.desktop", "executable file name"},
        {603, "", "an interpreter is never matched by name"},
        {1000, "", "nothing matches"},
        {2, "", "kernel thread"},
        {4242, "", "no such process"},
    };
    for (const Case& c : cases) {
        const std::optional<AppIdentity> app = directory.find(c.pid);
        EXPECT_EQ(app ? app->entry : "", c.entry) << c.pid << ": " << c.how;
    }
    const std::optional<AppIdentity> browser = directory.find(702);
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->name, "Browser");
    EXPECT_EQ(browser->icon, "browser");
    EXPECT_EQ(browser->handle, (ProcessHandle{702, 6002, 1000}));
}

// One walk over a small desktop: a browser with five helpers in its unit; an
// editor started from a terminal; a script run in that terminal; a flatpak app;
// a service in a unit that is no application; root's processes; the session.
TEST(ProcWalkTest, OwnersAndCountsOfADesktop)
{
    const DesktopIndex index(fixtureSearch());
    const std::vector<ProcessRecord> records = readProcesses(kProc);
    const FootprintsByOwner footprints =
        ProcessScanner::chargeToOwners(records, ProcAppDirectory(kProc, index, &records));
    const FootprintsByOwner expected = {
        {710, {200000 * KiB, 6}},  // browser and its helpers, owned by its oldest process
        {600, {37000 * KiB, 3}},   // terminal, its shell, a python script run in it
        {602, {48000 * KiB, 2}},   // editor started from the shell, and its helper
        {800, {50500 * KiB, 2}},   // flatpak: bwrap and the app
        {900, {35000 * KiB, 1}},
        {950, {33000 * KiB, 2}},   // launched through GIO, and its child
        {1050, {40000 * KiB, 1}},
        {1000, {3000 * KiB, 1}},   // a service: itself
        {520, {6000 * KiB, 1}},    // the panel is not charged to the session leader
        {500, {9000 * KiB, 1}},
        {610, {1000 * KiB, 1}},    // root's processes under the user's shell: themselves
        {611, {20000 * KiB, 1}},
        {400, {3000 * KiB, 1}},
        {300, {2000 * KiB, 1}},
        {1, {4000 * KiB, 1}},
    };
    EXPECT_EQ(footprints, expected);

    const std::vector<AppUsage> apps = ProcessScanner::rankApps(footprints, ProcAppDirectory(kProc, index));
    std::vector<std::pair<std::string, long>> listed;
    for (const AppUsage& app : apps)
        listed.emplace_back(app.name, app.processCount);
    const std::vector<std::pair<std::string, long>> expectedApps = {
        {"Browser", 6}, {"Notes", 2}, {"Editor", 2}, {"Dash Tool", 1}, {"Terminal", 3}, {"Viewer", 1}, {"Launched", 2},
    };
    EXPECT_EQ(listed, expectedApps);
}

}  // namespace
