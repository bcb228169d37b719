// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "support/AppUsagePrinters.h"
#include "support/FakeAppDirectory.h"
#include "core/ProcessOwners.h"
#include "core/ProcessScanner.h"

namespace {

// Checks how processes are charged to owners and how the owners become a ranked list of
// applications. ProcessOwners decides who owns a process from its unit, its ancestors and a
// directory that knows which pids are applications; ProcessScanner sums footprints by those
// owners, then drops small, unknown and nameless ones and sorts the rest. The tests feed hand-made
// process tables and a fake directory, which also records the pids it was asked about, so that
// needless lookups show up.
constexpr int64_t MiB = 1024 * 1024;
constexpr uint32_t kUser = 1000;

// The defaults describe an ordinary process of the user, so `{31, 30}` is enough for a child of
// pid 30 outside any unit; a case spells out only what its rule depends on.
struct Proc {
    int32_t pid;
    int32_t parent;
    std::string unit = {};
    uint64_t start = 100;
    uint32_t uid = kUser;
    int32_t session = 0;  // 0: not a session leader
    bool userManager = false;
    int64_t footprint = MiB;
};

// Keeps the order of the input, which lets tests refer to the results by index.
std::vector<ProcessRecord> records(const std::vector<Proc>& procs)
{
    std::vector<ProcessRecord> out;
    for (const Proc& p : procs) {
        ProcessRecord r;
        r.handle = {p.pid, p.start, p.uid};
        r.parent = p.parent;
        r.session = p.session ? p.session : 1;
        r.footprint = p.footprint;
        r.appUnit = p.unit;
        r.userManager = p.userManager;
        out.push_back(r);
    }
    return out;
}

TEST(ProcessOwnersTest, Rules)
{
    // `owners` need not list every process: those left out, such as pid 60 in the case of another
    // user's application, are simply not checked.
    struct Case {
        const char* what;
        std::vector<Proc> procs;
        std::map<int32_t, std::string> apps;  // pid -> entry
        std::map<int32_t, int32_t> owners;    // pid -> expected owner; 0: charged to no one
        int32_t self = 0;                     // Lumora's own pid
    };
    // The rules interact. A unit's oldest process comes first: start times 30, 10 and 20 for pids
    // 10, 12 and 11 make 12 the owner of all three. Outside a unit the search climbs to the
    // nearest application and on through ancestors of the same entry: 43 passes 42 and reaches 41,
    // while 44, with an entry of its own, stays put. Lumora's own pid is an exception to both: it
    // owns itself, its child is charged to no one, and others in its unit go to the oldest process
    // that is not Lumora.
    const Case cases[] = {
        {"a unit belongs to its oldest process, not its lowest pid",
         {{.pid = 10, .parent = 1, .unit = "u", .start = 30},
          {.pid = 12, .parent = 10, .unit = "u", .start = 10},
          {.pid = 11, .parent = 10, .unit = "u", .start = 20},
          {.pid = 13, .parent = 1, .unit = "other", .start = 5}},
         {},
         {{10, 12}, {11, 12}, {12, 12}, {13, 13}}},
        {"equal start times in a unit: the lower pid",
         {{.pid = 21, .parent = 1, .unit = "u", .start = 50}, {.pid = 20, .parent = 1, .unit = "u", .start = 50}},
         {},
         {{20, 20}, {21, 20}}},
        {"the nearest application ancestor",
         {{30, 1}, {31, 30}, {32, 31}, {33, 32}, {34, 33}},
         {{31, "term"}, {33, "editor"}},
         {{30, 30}, {31, 31}, {32, 31}, {33, 33}, {34, 33}}},
        {"helpers of the same application climb to its first process",
         {{40, 1}, {41, 40}, {42, 41}, {43, 42}, {44, 43}},
         {{41, "browser"}, {42, "browser"}, {43, "browser"}, {44, "other"}},
         {{41, 41}, {42, 41}, {43, 41}, {44, 44}}},
        {"no application above: itself",
         {{50, 1}, {51, 50}},
         {{1, "init"}},
         {{50, 50}, {51, 51}}},
        {"another user's application is not looked at",
         {{.pid = 60, .parent = 1, .uid = 0}, {61, 60}},
         {{60, "root-app"}},
         {{61, 61}}},
        {"the search stops at the user's service manager",
         {{.pid = 70, .parent = 1, .session = 70, .userManager = true}, {71, 70}},
         {{70, "manager"}},
         {{70, 70}, {71, 71}}},
        {"the search stops at the login session leader, not at a terminal's shell",
         {{.pid = 80, .parent = 1, .uid = 0},
          {.pid = 81, .parent = 80, .session = 81},
          {82, 81},
          {90, 81},
          {.pid = 91, .parent = 90, .session = 91},
          {92, 91}},
         {{81, "session"}, {90, "term"}},
         {{81, 81}, {82, 82}, {91, 90}, {92, 90}}},
        {"an application ancestor in a unit hands over to the unit's owner",
         {{.pid = 100, .parent = 1, .unit = "v", .start = 10}, {.pid = 101, .parent = 100, .unit = "v", .start = 20}, {102, 101}},
         {{100, "app"}, {101, "app"}},
         {{102, 100}}},
        {"a parent loop from reused pids ends",
         {{110, 111}, {111, 110}},
         {},
         {{110, 110}, {111, 111}}},
        {"a parent that is gone",
         {{130, 9999}},
         {},
         {{130, 130}}},
        {"Lumora run in a terminal's unit stands alone; its worker counts for no one",
         {{.pid = 140, .parent = 1, .unit = "t", .start = 10},
          {.pid = 141, .parent = 140, .unit = "t", .start = 20},
          {.pid = 142, .parent = 141, .unit = "t", .start = 30},
          {.pid = 143, .parent = 140, .unit = "t", .start = 40}},
         {{140, "term"}},
         {{140, 140}, {141, 141}, {142, 0}, {143, 140}},
         141},
        {"Lumora started from an application, outside any unit",
         {{150, 1}, {151, 150}, {152, 151}, {153, 150}},
         {{150, "term"}, {151, "lumora"}},
         {{150, 150}, {151, 151}, {152, 0}, {153, 150}},
         151},
        {"Lumora as the oldest of a unit owns no one in it",
         {{.pid = 160, .parent = 1, .unit = "u", .start = 10}, {.pid = 161, .parent = 1, .unit = "u", .start = 20}},
         {},
         {{160, 160}, {161, 161}},
         160},
    };
    for (const Case& c : cases) {
        // A new directory for each case, since pids registered for one case must not act as
        // applications in the next.
        FakeAppDirectory directory;
        for (const auto& [pid, entry] : c.apps)
            directory.add(pid, entry);
        const std::vector<ProcessRecord> processes = records(c.procs);
        ProcessOwners owners(processes, directory, c.self);
        for (const auto& [pid, owner] : c.owners) {
            auto it = std::find_if(processes.begin(), processes.end(),
                                   [pid = pid](const ProcessRecord& r) { return r.handle.pid == pid; });
            // Guards the dereference below: a pid in `owners` that is missing from `procs` is a
            // mistake in the table and ends the test here.
            ASSERT_NE(it, processes.end());
            // Folds "charged to no one" into 0, which cannot be mistaken for an owner because no
            // process in the tables has pid 0.
            EXPECT_EQ(owners.ownerOf(*it).value_or(0), owner) << c.what << ": pid " << pid;
        }
    }
}

// Each process is the other's parent and both have the same entry, so climbing to the first
// process of the application has no natural end. Which of the two wins is left open; the search
// must stop and choose one of them.
TEST(ProcessOwnersTest, ParentLoopWithinOneApplicationEnds)
{
    FakeAppDirectory directory;
    directory.add(120, "app");
    directory.add(121, "app");
    const std::vector<ProcessRecord> processes = records({{120, 121}, {121, 120}});
    ProcessOwners owners(processes, directory);
    const int32_t owner = owners.ownerOf(processes[0]).value_or(0);
    EXPECT_TRUE(owner == 120 || owner == 121) << owner;
}

TEST(ProcessOwnersTest, AsksTheDirectoryOncePerProcess)
{
    FakeAppDirectory directory;
    // Pid 1 is known to the directory but has no process record, so it must not be asked about
    // although 10 names it as its parent.
    directory.add(1, "init");
    const std::vector<ProcessRecord> processes = records({{10, 1}, {11, 10}, {12, 10}, {13, 12}});
    ProcessOwners owners(processes, directory);
    for (const ProcessRecord& p : processes)
        owners.ownerOf(p);
    // The order of the lookups is left open, but a sorted vector still shows a pid that was asked
    // about twice, which a set would hide. Pid 10 is the likeliest to repeat, being an ancestor of
    // the three others.
    std::sort(directory.asked.begin(), directory.asked.end());
    EXPECT_EQ(directory.asked, (std::vector<int32_t>{10, 11, 12, 13}));
}

TEST(ProcessScannerTest, FootprintsSumPerOwner)
{
    FakeAppDirectory directory;
    directory.add(10, "app");
    const std::vector<ProcessRecord> processes = records({
        {.pid = 10, .parent = 1, .footprint = 50 * MiB},
        {.pid = 11, .parent = 10, .footprint = 7 * MiB},
        {.pid = 12, .parent = 10, .footprint = 0},  // counts, adds nothing
        {.pid = 20, .parent = 1, .footprint = 3 * MiB},
    });
    // 50 + 7 + 0 MiB gives 57 MiB over 3 processes. The handles are compared too, the one with an
    // empty footprint included, in the order of the process list.
    const FootprintsByOwner expected = {
        {10, {57 * MiB, 3, {processes[0].handle, processes[1].handle, processes[2].handle}}},
        {20, {3 * MiB, 1, {processes[3].handle}}},
    };
    EXPECT_EQ(ProcessScanner::chargeToOwners(processes, directory), expected);
    EXPECT_TRUE(ProcessScanner::chargeToOwners({}, directory).empty());
}

TEST(ProcessScannerTest, AppsAboveTheFloorOnly)
{
    FakeAppDirectory directory;
    // All four are named applications, so size alone decides who is left out.
    for (int32_t pid : {1, 2, 3, 4})
        directory.add(pid, "app" + std::to_string(pid), "App " + std::to_string(pid));
    // The floor itself does not pass: 30 * 1024 * 1024 is 31'457'280, and one byte more is needed.
    const FootprintsByOwner footprints = {
        {1, {31'457'280, 1, {}}},  // exactly 30 MiB: left out
        {2, {31'457'281, 2, {}}},
        {3, {0, 1, {}}},
        {4, {1, 1, {}}},
    };
    const std::vector<AppUsage> apps = ProcessScanner::rankApps(footprints, directory);
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps[0].id, 2);
    EXPECT_EQ(apps[0].footprint.bytes, 31'457'281);
    EXPECT_EQ(directory.asked, std::vector<int32_t>{2}) << "owners below the floor are never looked up";
}

TEST(ProcessScannerTest, AppRecordCarriesTheDirectoryAnswer)
{
    FakeAppDirectory directory;
    directory.add(7, "editor.desktop", "Editor", "/usr/share/pixmaps/editor.png");
    // The footprints are keyed by pid alone, so the start time 1007 and the uid expected in
    // `app.app` can only come from the handle in this list whose pid is the owner's.
    const std::vector<ProcessHandle> charged = {{7, 1007, 1000}, {8, 1008, 1000}, {9, 1009, 1000}, {10, 1010, 1000}};
    const std::vector<AppUsage> apps = ProcessScanner::rankApps({{7, {40 * MiB, 4, charged}}}, directory);
    ASSERT_EQ(apps.size(), 1u);
    const AppUsage& app = apps[0];
    EXPECT_EQ(app.id, 7);
    EXPECT_EQ(app.name, "Editor");
    EXPECT_EQ(app.icon, "/usr/share/pixmaps/editor.png");
    EXPECT_EQ(app.footprint.bytes, 40 * MiB);
    EXPECT_EQ(app.footprint.count, 4);
    EXPECT_EQ(app.app, (ProcessHandle{7, 1007, 1000}));
    EXPECT_EQ(app.footprint.processes, charged);
}

TEST(ProcessScannerTest, NonApplicationsAndNamelessAreLeftOut)
{
    FakeAppDirectory directory;
    directory.add(1, "a", "Named");
    directory.add(2, "b", "");
    // The owner without a name and the one unknown to the directory are both heavier than the one
    // that stays, so neither can be missing because of its size.
    const FootprintsByOwner footprints = {{1, {40 * MiB, 1, {}}}, {2, {50 * MiB, 1, {}}}, {3, {60 * MiB, 1, {}}}};
    const std::vector<AppUsage> apps = ProcessScanner::rankApps(footprints, directory);
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps[0].name, "Named");
}

TEST(ProcessScannerTest, HeaviestFirstWithTiesTogetherAndNoLimit)
{
    FakeAppDirectory directory;
    FootprintsByOwner footprints;
    for (int32_t pid = 1; pid <= 30; ++pid) {
        directory.add(pid, "app" + std::to_string(pid));
        // Sizes run from 100 to 109 MiB, all above the floor; pids 3, 13 and 23, for example,
        // share 103 MiB.
        footprints[pid] = {(100 + pid % 10) * MiB, 1, {}};  // three owners share each size
    }
    const std::vector<AppUsage> apps = ProcessScanner::rankApps(footprints, directory);
    ASSERT_EQ(apps.size(), 30u);
    // Allows equal neighbours, so the order within a tie is not fixed.
    for (size_t i = 1; i < apps.size(); ++i)
        EXPECT_GE(apps[i - 1].footprint.bytes, apps[i].footprint.bytes);
    std::vector<int32_t> ids;
    for (const AppUsage& app : apps)
        ids.push_back(app.id);
    // Sorted ids must be exactly 1 to 30, which shows that no owner was lost or doubled among the
    // ties.
    std::sort(ids.begin(), ids.end());
    for (int32_t pid = 1; pid <= 30; ++pid)
        EXPECT_EQ(ids[static_cast<size_t>(pid - 1)], pid);
}

TEST(ProcessScannerTest, NoFootprintsNoApps)
{
    FakeAppDirectory directory;
    EXPECT_TRUE(ProcessScanner::rankApps({}, directory).empty());
}

}  // namespace
