// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "core/OomBlame.h"

namespace {

// Drives OomBlame through simulated ticks and checks which application, if any, it names for an
// out-of-memory kill. Evidence reaches it three ways: kill counters and ended units passed with
// each tick, timestamped lists of scanned applications, and a callback that says whether a process
// still lives. A tick answers with nullopt when there is nothing to report (yet), with an empty
// name when a kill is reported but cannot be pinned on one application, and otherwise with the
// name. Blame is stateful, so the order of ticks matters, and table-driven tests build a new
// instance for each case.
AppUsage app(int32_t pid, const std::string& name)
{
    AppUsage usage;
    usage.id = pid;
    usage.name = name;
    // The start time is derived from the pid, so pid 12 starts at 120 and each handle is distinct;
    // 1000 is the uid.
    usage.app = {pid, uint64_t(pid) * 10, 1000};
    return usage;
}

// Runs the blame over ticks 2 s apart. Each tick: the kills counted, and
// whether a scan ran just before it with the given list.
struct Tick {
    OomKills kills;
    std::optional<std::vector<AppUsage>> scan;
};

class OomBlameTest : public ::testing::Test {
protected:
    // The callback below looks in this set each time it is called, so erasing a pid is how a test
    // lets a process die.
    std::set<int32_t> alive;
    OomBlame blame{[this](const ProcessHandle& handle) { return alive.count(handle.pid) > 0; }};
    // Stays in place between scans: a tick without a new scan passes the old list with its old
    // timestamp.
    ScannedApps latest;
    double now = 100;

    std::optional<std::string> tick(const OomKills& kills, std::optional<std::vector<AppUsage>> scan = {})
    {
        // Time moves before the scan is stamped, so a new list is dated one second before this
        // tick and one second after the previous one.
        now += 2;
        if (scan)
            latest = {*scan, now - 1};
        return blame.onTick(now, kills, latest);
    }
};

const std::vector<AppUsage> kThree = {app(11, "Web Browser"), app(12, "Editor"), app(13, "Mail")};

// Only the machine-wide counter rises while the user's stays at 0, so the kill may belong to
// anyone.
OomKills system(int64_t n) { return {n, 0, {}}; }
// Kills the user's own service manager counted, in no application unit of theirs.
OomKills user(int64_t n) { return {n, n, {}}; }

// Leaves the kill counters at their defaults: the service manager ended these units, but no kernel
// kill is counted in this tick.
OomKills ended(std::vector<std::string> names)
{
    OomKills kills;
    kills.unitsEnded = std::move(names);
    return kills;
}


TEST_F(OomBlameTest, AUnitThatCountedTheKillNamesItsApplication)
{
    EXPECT_EQ(tick({}), std::nullopt);
    // The unit's own count is enough to name the application at once, with no scan before or
    // after.
    EXPECT_EQ(tick({1, 1, {{"Web Browser", 1}}}), "Web Browser");
    EXPECT_FALSE(blame.wantsScan());
    EXPECT_EQ(tick({2, 2, {{"Web Browser", 1}, {"Editor", 1}}}), "") << "two applications: unsure";
    EXPECT_EQ(tick({1, 1, {{"", 1}}}), "") << "a unit no desktop entry names";
}

TEST_F(OomBlameTest, AUserKillNoUnitCountedNamesTheOneApplicationThatVanished)
{
    alive = {11, 12, 13};
    tick({}, kThree);
    alive.erase(12);
    // The last list still holds all three applications, so there is nothing yet to compare it
    // with.
    EXPECT_EQ(tick(user(1)), std::nullopt) << "waits for a scan";
    EXPECT_TRUE(blame.wantsScan());
    EXPECT_EQ(tick({}, std::vector{kThree[0], kThree[2]}), "Editor");
    EXPECT_FALSE(blame.wantsScan());
}

TEST_F(OomBlameTest, AScanBetweenTheKillAndItsCountStillCounts)
{
    alive = {11, 12, 13};
    tick({}, kThree);
    alive.erase(11);
    // The list that arrives with the count already lacks Web Browser, so the name can only come
    // from the list of the tick before; that one has to be remembered.
    EXPECT_EQ(tick(user(1), std::vector{kThree[1], kThree[2]}), "Web Browser");
}

TEST_F(OomBlameTest, WhatTheEvidenceDoesNotSupportIsNotNamed)
{
    struct Case {
        const char* what;
        std::set<int32_t> survivors;
        OomKills kills;
        bool staleList;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {.what = "two applications vanished", .survivors = {11}, .kills = user(1), .staleList = false,
         .expected = ""},
        {.what = "one vanished, but the list was old", .survivors = {11, 13}, .kills = user(1),
         .staleList = true, .expected = ""},
        {.what = "one vanished, the list was recent", .survivors = {11, 13}, .kills = user(1),
         .staleList = false, .expected = "Editor"},
        {.what = "under the user's manager, nothing vanished", .survivors = {11, 12, 13}, .kills = {1, 1, {}},
         .staleList = false, .expected = ""},
        {.what = "elsewhere, nothing of the user's vanished", .survivors = {11, 12, 13}, .kills = system(1),
         .staleList = false, .expected = std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with all three applications alive; the survivors are set only after the
        // first tick has taken in the full list.
        OomBlameTest::alive = {11, 12, 13};
        OomBlame fresh([this](const ProcessHandle& handle) { return alive.count(handle.pid) > 0; });
        // The first tick is at 100, so the list is either 60 s old or 1 s old when it is handed
        // over.
        const double scannedAt = c.staleList ? 40 : 99;
        fresh.onTick(100, {}, {kThree, scannedAt});
        alive = c.survivors;
        std::vector<AppUsage> after;
        for (const AppUsage& a : kThree) {
            if (alive.count(a.id))
                after.push_back(a);
        }
        // The tick that counts the kill still gets the list from before it, with the old
        // timestamp; newer lists come only from 104 on.
        std::optional<std::string> report = fresh.onTick(102, c.kills, {kThree, scannedAt});
        // A report without a name ends the loop too, as the optional holds a value. Only nullopt
        // keeps it running, up to 120, which is 18 s after the kill.
        for (double t = 104; !report && t <= 120; t += 2)
            report = fresh.onTick(t, {}, {after, t - 1});
        EXPECT_EQ(report, c.expected);
        EXPECT_FALSE(fresh.wantsScan()) << "gives up waiting";
    }
}

// The machine's count rises for anyone's kill: another user's process killed
// in its own cgroup, or a service's. Only the user's own counts name.
TEST_F(OomBlameTest, OnlyTheUsersOwnKillsNameAnApplication)
{
    struct Case {
        const char* what;
        OomKills kills;
        bool mailCloses;  // Mail ends in the same seconds
        std::optional<std::string> expected;
    };
    // When Mail closes during another user's kill, the coincidence is reported without a name; the
    // same disappearance does name Mail once the user's own counter has risen.
    const Case cases[] = {
        {"another user's kill", system(1), false, std::nullopt},
        {"another user's kill while Mail closes", system(1), true, ""},
        {"the user's own kill, Mail gone", user(1), true, "Mail"},
        {"the user's own kill counted in Mail's unit", {1, 1, {{"Mail", 1}}}, true, "Mail"},
        {"another user's kill and the user's own in Mail's unit", {2, 1, {{"Mail", 1}}}, true, "Mail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        alive = {11, 12, 13};
        OomBlame fresh([this](const ProcessHandle& handle) { return alive.count(handle.pid) > 0; });
        fresh.onTick(100, {}, {kThree, 99});
        std::vector<AppUsage> after = kThree;
        if (c.mailCloses) {
            alive.erase(13);
            // Mail is the last entry of `kThree`, so this removes the same application as pid 13
            // above.
            after.pop_back();
        }
        std::optional<std::string> report = fresh.onTick(102, c.kills, {kThree, 99});
        for (double t = 104; !report && t <= 120; t += 2)
            report = fresh.onTick(t, {}, {after, t - 1});
        EXPECT_EQ(report, c.expected);
    }
}

std::string joined(const std::vector<std::string>& lines)
{
    // One text for all reasons lets a test look for a phrase without fixing which line it stands
    // on.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

TEST_F(OomBlameTest, ItSaysWhichCounterRoseAndWhyItNamedOrNot)
{
    using ::testing::HasSubstr;
    alive = {11, 12, 13};
    tick({}, kThree);
    EXPECT_THAT(blame.reasons(), ::testing::IsEmpty()) << "a quiet tick";
    alive.erase(13);
    tick(system(1));
    EXPECT_THAT(joined(blame.reasons()), HasSubstr("kills counted: 1 on the machine, 0 under the user's"));
    EXPECT_THAT(joined(blame.reasons()), HasSubstr("waiting for a scan"));
    // Mail is gone from the list and from `alive`, but the user's counter never rose, so the
    // reason mentions Mail while the report leaves it unnamed.
    EXPECT_EQ(tick({}, std::vector{kThree[0], kThree[1]}), "");
    EXPECT_THAT(joined(blame.reasons()), HasSubstr("vanished since the kill: \"Mail\"; only the machine counted"));

    EXPECT_EQ(tick({1, 1, {{"Editor", 1}}}), "Editor");
    EXPECT_THAT(joined(blame.reasons()), HasSubstr("1 in the unit of \"Editor\""));
    EXPECT_THAT(joined(blame.reasons()), HasSubstr("named by the application units that counted the kills"));
    // The unit ends 2 s after the kill counted in it, so it counts as the same event and is not
    // reported twice.
    EXPECT_EQ(tick(ended({"Editor"})), std::nullopt);
    EXPECT_THAT(joined(blame.reasons()), HasSubstr("follows a kernel kill already reported"));
}

TEST_F(OomBlameTest, AnApplicationThatDroppedOffTheListButLivesIsNotBlamed)
{
    alive = {11, 12, 13};
    tick({}, kThree);
    // Pid 12 is missing from the new list but still in `alive`, and being alive outweighs being
    // unlisted.
    EXPECT_EQ(tick(system(1), std::vector{kThree[0], kThree[2]}), std::nullopt);  // Editor lives on
    // Five more ticks, 10 s, show that no late report follows and that the wish for a scan is
    // dropped.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tick({}, std::vector{kThree[0], kThree[2]}), std::nullopt);
    EXPECT_FALSE(blame.wantsScan());
}

// The service manager ends a unit for lack of memory when systemd-oomd killed
// it, which no kernel counter counts, and after the kernel killed in it, which
// was counted and reported already.
TEST_F(OomBlameTest, AUnitTheServiceManagerEndedIsReportedOnce)
{
    using Reports = std::vector<std::optional<std::string>>;
    const OomKills browserCounted{1, 1, {{"Web Browser", 1}}};
    const OomKills quiet;
    struct Case {
        const char* what;
        std::vector<OomKills> ticks;  // 2 s apart, with no scans
        Reports reports;
    };
    // One kill may show up both as a kernel count and as an ended unit. The same application
    // within ten seconds gives one report, a different one shortly after gives a second, and two
    // different ones in the same tick give a report without a name. A count that no unit explains
    // waits, and the manager's word then settles it.
    const Case cases[] = {
        {"systemd-oomd's kill", {quiet, ended({"Web Browser"})}, {std::nullopt, "Web Browser"}},
        {"several applications at once", {ended({"Web Browser", "Mail"})}, {""}},
        {"a unit no desktop entry names", {ended({""})}, {""}},
        {"the kernel's kill, the manager's word in the same tick",
         {OomKills{1, 1, {{"Web Browser", 1}}, {"Web Browser"}}}, {"Web Browser"}},
        {"the kernel's kill, the manager's word ten seconds later",
         {browserCounted, quiet, quiet, quiet, quiet, ended({"Web Browser"})},
         {"Web Browser", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
        {"systemd-oomd's kill well after a kernel kill",
         {browserCounted, quiet, quiet, quiet, quiet, quiet, ended({"Mail"})},
         {"Web Browser", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, "Mail"}},
        {"systemd-oomd's kill of another application shortly after a kernel kill",
         {browserCounted, ended({"Mail"})}, {"Web Browser", "Mail"}},
        {"systemd-oomd's kill of another application in the tick of a kernel kill",
         {OomKills{1, 1, {{"Web Browser", 1}}, {"Mail"}}}, {""}},
        {"the kernel's kill that named nothing, the manager's word shortly after",
         {OomKills{1, 1, {{"", 1}}}, ended({"Mail"})}, {"", std::nullopt}},
        {"the kernel's kill in a unit already gone: the manager names it",
         {OomKills{1, 1, {}}, ended({"Mail"}), quiet, quiet, quiet, quiet, quiet},
         {std::nullopt, "Mail", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Nothing ever dies here and no list is given, so names can come only from the unit counts
        // and the ended units.
        OomBlame fresh([](const ProcessHandle&) { return true; });
        Reports reports;
        double t = 100;
        // The first tick falls at 102. Every tick's answer is kept, nullopt included, so a
        // repeated or late report fails the comparison as well.
        for (const OomKills& kills : c.ticks)
            reports.push_back(fresh.onTick(t += 2, kills, {}));
        EXPECT_EQ(reports, c.reports);
    }
}

}  // namespace
