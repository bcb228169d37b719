// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "support/AppUsagePrinters.h"

#include "platform/linux/desktop-entries/DesktopIndex.h"
#include "platform/linux/processes/AppListing.h"
#include "platform/linux/processes/ProcAppDirectory.h"
#include "platform/linux/processes/ProcWalk.h"
#include "platform/linux/processes/ShareReader.h"
#include "core/ProcessScanner.h"

namespace {

const std::string kEntries = LUMORA_PLATFORM_TESTS "/desktop-entries/fixtures";
const std::string kFixtures = LUMORA_PLATFORM_TESTS "/processes/fixtures";
const std::string kProc = kFixtures + "/procs-desktop";
constexpr int64_t KiB = 1024;
constexpr uint32_t kUser = 1000;  // whose desktop the fixture is
constexpr int32_t kLumora = 1400;  // run from the terminal; 1401 is its clean-up worker

DesktopSearch fixtureSearch()
{
    return {{kEntries + "/applications-home", kEntries + "/applications-system"}, "", kEntries + "/applications-bin"};
}

const ProcessRecord* byPid(const std::vector<ProcessRecord>& records, int32_t pid)
{
    auto it = std::find_if(records.begin(), records.end(), [pid](const ProcessRecord& r) { return r.handle.pid == pid; });
    return it == records.end() ? nullptr : &*it;
}

std::vector<int32_t> pidsOf(const std::vector<ProcessHandle>& handles)
{
    std::vector<int32_t> pids;
    for (const ProcessHandle& h : handles)
        pids.push_back(h.pid);
    std::sort(pids.begin(), pids.end());
    return pids;
}

std::vector<int32_t> pidsOf(const std::vector<ProcessRecord>& records)
{
    std::vector<ProcessHandle> handles;
    for (const ProcessRecord& r : records)
        handles.push_back(r.handle);
    return pidsOf(handles);
}

TEST(ProcWalkTest, ReadsTheUsersProcessesWithUserMemoryOnly)
{
    // Left out: kernel threads 2 and 3, zombie 1200, vanished 1100, unparsable 1150;
    // for each user, the other's processes.
    EXPECT_EQ(pidsOf(readProcesses(kProc, kUser)),
              (std::vector<int32_t>{400, 500, 520, 600, 601, 602, 603, 604, 701, 702, 703, 704, 705, 710, 800, 801,
                                    900, 950, 951, 1000, 1050, 1310, 1400, 1401}));
    EXPECT_EQ(pidsOf(readProcesses(kProc, 0)), (std::vector<int32_t>{1, 300, 610, 611}));
    EXPECT_EQ(pidsOf(readProcesses(kProc, 1001)), (std::vector<int32_t>{1300}));
}

TEST(ProcWalkTest, RecordFields)
{
    const std::vector<ProcessRecord> records = readProcesses(kProc, kUser);
    std::vector<ProcessRecord> all = readProcesses(kProc, 0);
    all.insert(all.end(), records.begin(), records.end());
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
        // In an application unit of another user's manager.
        {.pid = 1310, .startTime = 9710, .uid = 1000, .parent = 1, .session = 1310, .footprint = 40000 * KiB},
    };
    for (const Case& c : cases) {
        const ProcessRecord* r = byPid(all, c.pid);
        ASSERT_TRUE(r) << c.pid;
        EXPECT_EQ(r->handle, (ProcessHandle{c.pid, c.startTime, c.uid})) << c.pid;
        EXPECT_EQ(r->parent, c.parent) << c.pid;
        EXPECT_EQ(r->session, c.session) << c.pid;
        EXPECT_EQ(r->footprint, c.footprint) << c.pid;
        EXPECT_EQ(r->appUnit, c.unit) << c.pid;
        EXPECT_EQ(r->userManager, c.userManager) << c.pid;
    }
}

// A share is read only from the process the handle names, and only from a
// file of the size the kernel writes.
TEST(ProcWalkTest, ReadsTheShareOfTheVeryProcess)
{
    ShareReader reader(kProc);
    const struct {
        ProcessHandle process;
        std::optional<int64_t> share;
    } cases[] = {
        {{710, 5000, 1000}, 60000 * KiB},
        {{701, 6001, 1000}, 9000 * KiB},    // with its share of shared memory
        {{710, 4999, 1000}, std::nullopt},  // the pid now names a later process
        {{704, 6004, 1000}, std::nullopt},  // no smaps_rollup
        {{705, 6005, 1000}, std::nullopt},  // more than any kernel writes
        {{1100, 1, 1000}, std::nullopt},    // gone
    };
    for (const auto& c : cases)
        EXPECT_EQ(reader.read(c.process), c.share) << c.process.pid;
    EXPECT_EQ(ShareReader(kFixtures + "/no-such-proc").read({710, 5000, 1000}), std::nullopt);
}

TEST(ProcWalkTest, UnlistableTreeGivesNothing)
{
    EXPECT_TRUE(readProcesses(kFixtures + "/no-such-proc", kUser).empty());
    const DesktopIndex index(fixtureSearch());
    const ProcAppDirectory directory(kFixtures + "/no-such-proc", kUser, index);
    const FootprintsByOwner footprints =
        ProcessScanner::chargeToOwners(readProcesses(kFixtures + "/no-such-proc", kUser), directory);
    EXPECT_TRUE(footprints.empty());
    EXPECT_TRUE(ProcessScanner::rankApps(footprints, directory).empty());
}

TEST(ProcWalkTest, MatchesProcessesToDesktopEntries)
{
    const DesktopIndex index(fixtureSearch());
    const ProcAppDirectory directory(kProc, kUser, index);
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
        {1300, "", "another user's application"},
        {1310, "", "in an application unit of another user's manager"},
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
// editor started from a terminal; a script run in that terminal; Lumora run
// from that terminal, with its clean-up worker; a flatpak app; a service in a
// unit that is no application; the session; another user's processes.
TEST(ProcWalkTest, OwnersAndTheProcessesChargedToThemOnADesktop)
{
    const DesktopIndex index(fixtureSearch());
    const std::vector<ProcessRecord> records = readProcesses(kProc, kUser);
    const FootprintsByOwner footprints =
        ProcessScanner::chargeToOwners(records, ProcAppDirectory(kProc, kUser, index, &records), kLumora);
    struct Charged { int64_t bytes; std::vector<int32_t> pids; };
    const std::map<int32_t, Charged> expected = {
        {710, {200000 * KiB, {701, 702, 703, 704, 705, 710}}},  // browser and its helpers: its oldest process
        {600, {37000 * KiB, {600, 601, 603}}},  // terminal, its shell, a python script run in it
        {602, {48000 * KiB, {602, 604}}},       // editor started from the shell, and its helper: not the terminal's
        {kLumora, {90000 * KiB, {kLumora}}},     // itself only; its worker belongs to no one
        {800, {50500 * KiB, {800, 801}}},       // flatpak: bwrap and the app
        {900, {35000 * KiB, {900}}},
        {950, {33000 * KiB, {950, 951}}},       // launched through GIO, and its child
        {1050, {40000 * KiB, {1050}}},
        {1000, {3000 * KiB, {1000}}},           // a service: itself
        {520, {6000 * KiB, {520}}},             // the panel is not charged to the session leader
        {500, {9000 * KiB, {500}}},
        {400, {3000 * KiB, {400}}},
        {1310, {40000 * KiB, {1310}}},          // another user's unit is no application unit here
    };
    std::map<int32_t, Charged> charged;
    for (const auto& [owner, footprint] : footprints) {
        EXPECT_EQ(footprint.count, static_cast<long>(footprint.processes.size())) << owner;
        charged[owner] = {footprint.bytes, pidsOf(footprint.processes)};
    }
    for (const auto& [owner, c] : expected) {
        EXPECT_EQ(charged[owner].bytes, c.bytes) << owner;
        EXPECT_EQ(charged[owner].pids, c.pids) << owner;
    }
    EXPECT_EQ(charged.size(), expected.size());

    const std::vector<AppUsage> apps = ProcessScanner::rankApps(footprints, ProcAppDirectory(kProc, kUser, index));
    std::vector<std::pair<std::string, std::vector<int32_t>>> listed;
    for (const AppUsage& app : apps)
        listed.emplace_back(app.name, pidsOf(app.footprint.processes));
    const std::vector<std::pair<std::string, std::vector<int32_t>>> expectedApps = {
        {"Browser", {701, 702, 703, 704, 705, 710}},
        {"Notes", {800, 801}},
        {"Editor", {602, 604}},
        {"Dash Tool", {1050}},
        {"Terminal", {600, 601, 603}},
        {"Viewer", {900}},
        {"Launched", {950, 951}},
    };
    EXPECT_EQ(listed, expectedApps);
}

// What `lumora --list-apps` prints for the same desktop: every listed
// application with its entry, the rule that recognised it and its processes,
// each with its share where its smaps_rollup gives one (the browser's
// processes share pages), else the status footprint and why.
TEST(ProcWalkTest, AppListingSaysWhyEachAppIsListed)
{
    const DesktopIndex index(fixtureSearch());
    EXPECT_EQ(describeApps(kProc, kUser, kLumora, index),
              "Applications over 30.0 MiB, heaviest first: 7\n"
              "\n"
              "Browser: 124.0 MiB in 6 processes\n"
              "  desktop entry: browser.desktop\n"
              "  matched by: app unit app-gnome-browser-4242.scope, at pid 710\n"
              "  pid 710 browser: 58.6 MiB (share read now; 97.7 MiB counting shared pages in full)\n"
              "  pid 704 \xFF\xFE bad: 19.5 MiB (share unreadable)\n"
              "  pid 705 Socket Process: 19.5 MiB (share unreadable)\n"
              "  pid 701 Web Content: 8.8 MiB (share read now; 19.5 MiB counting shared pages in full)\n"
              "  pid 702 Isolated) Web (Co: 8.8 MiB (share read now; 19.5 MiB counting shared pages in full)\n"
              "  pid 703 two?lines: 8.8 MiB (share read now; 19.5 MiB counting shared pages in full)\n"
              "\n"
              "Notes: 49.3 MiB in 2 processes\n"
              "  desktop entry: org.example.Notes.desktop\n"
              "  matched by: app unit app-flatpak-org.example.Notes-12345.scope, at pid 800\n"
              "  pid 801 notes: 48.8 MiB (share unreadable)\n"
              "  pid 800 bwrap: 0.5 MiB (share not read: under 1.0 MiB)\n"
              "\n"
              "Editor: 46.9 MiB in 2 processes\n"
              "  desktop entry: editor.desktop\n"
              "  matched by: executable, at pid 602\n"
              "  pid 602 fakeeditor: 39.1 MiB (share unreadable)\n"
              "  pid 604 fakeeditor: 7.8 MiB (share unreadable)\n"
              "\n"
              "Dash Tool: 39.1 MiB in 1 process\n"
              "  desktop entry: org.example.Dash-Tool.desktop\n"
              "  matched by: app unit app-gnome-org.example.Dash\\x2dTool@autostart.service, at pid 1050\n"
              "  pid 1050 dash-tool: 39.1 MiB (share unreadable)\n"
              "\n"
              "Terminal: 36.1 MiB in 3 processes\n"
              "  desktop entry: terminal.desktop\n"
              "  matched by: executable, at pid 600\n"
              "  pid 603 python3: 29.3 MiB (share unreadable)\n"
              "  pid 600 xterm: 4.9 MiB (share unreadable)\n"
              "  pid 601 bash: 2.0 MiB (share unreadable)\n"
              "\n"
              "Viewer: 34.2 MiB in 1 process\n"
              "  desktop entry: org.example.Viewer.desktop\n"
              "  matched by: flatpak info, at pid 900\n"
              "  pid 900 viewer: 34.2 MiB (share unreadable)\n"
              "\n"
              "Launched: 32.2 MiB in 2 processes\n"
              "  desktop entry: launched.desktop\n"
              "  matched by: GIO launch environment, at pid 950\n"
              "  pid 950 sleep: 31.2 MiB (share unreadable)\n"
              "  pid 951 sleep: 1.0 MiB (share not read: under 1.0 MiB)\n"
              "\n"
              "Not listed: over 30.0 MiB, but no named desktop entry matched\n"
              "  pid 1400 lumora: 87.9 MiB in 1 process\n"
              "  pid 1310 sleep: 39.1 MiB in 1 process\n");
}

// With no desktop entries at all, the heavy owners show why they are missing.
TEST(ProcWalkTest, AppListingNamesHeavyOwnersThatNoEntryMatched)
{
    const DesktopIndex index(DesktopSearch{});
    EXPECT_EQ(describeApps(kProc, kUser, kLumora, index),
              "Applications over 30.0 MiB, heaviest first: 0\n"
              "\n"
              "Not listed: over 30.0 MiB, but no named desktop entry matched\n"
              "  pid 710 browser: 124.0 MiB in 6 processes\n"
              "  pid 1400 lumora: 87.9 MiB in 1 process\n"
              "  pid 800 bwrap: 49.3 MiB in 2 processes\n"
              "  pid 602 fakeeditor: 39.1 MiB in 1 process\n"
              "  pid 1050 dash-tool: 39.1 MiB in 1 process\n"
              "  pid 1310 sleep: 39.1 MiB in 1 process\n"
              "  pid 900 viewer: 34.2 MiB in 1 process\n"
              "  pid 950 sleep: 31.2 MiB in 1 process\n");
}

}  // namespace
