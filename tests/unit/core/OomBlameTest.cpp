#include <gtest/gtest.h>

#include <set>

#include "core/OomBlame.h"

namespace {

AppUsage app(int32_t pid, const std::string& name)
{
    AppUsage usage;
    usage.id = pid;
    usage.name = name;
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
    std::set<int32_t> alive;
    OomBlame blame{[this](const ProcessHandle& handle) { return alive.count(handle.pid) > 0; }};
    ScannedApps latest;
    double now = 100;

    std::optional<std::string> tick(const OomKills& kills, std::optional<std::vector<AppUsage>> scan = {})
    {
        now += 2;
        if (scan)
            latest = {*scan, now - 1};
        return blame.onTick(now, kills, latest);
    }
};

const std::vector<AppUsage> kThree = {app(11, "Web Browser"), app(12, "Editor"), app(13, "Mail")};

OomKills system(int64_t n) { return {n, 0, {}}; }

TEST_F(OomBlameTest, AUnitThatCountedTheKillNamesItsApplication)
{
    EXPECT_EQ(tick({}), std::nullopt);
    EXPECT_EQ(tick({1, 1, {{"Web Browser", 1}}}), "Web Browser");
    EXPECT_FALSE(blame.wantsScan());
    EXPECT_EQ(tick({2, 2, {{"Web Browser", 1}, {"Editor", 1}}}), "") << "two applications: unsure";
    EXPECT_EQ(tick({1, 1, {{"", 1}}}), "") << "a unit no desktop entry names";
}

TEST_F(OomBlameTest, AnUncountedKillNamesTheOneApplicationThatVanished)
{
    alive = {11, 12, 13};
    tick({}, kThree);
    alive.erase(12);
    EXPECT_EQ(tick(system(1)), std::nullopt) << "waits for a scan";
    EXPECT_TRUE(blame.wantsScan());
    EXPECT_EQ(tick({}, std::vector{kThree[0], kThree[2]}), "Editor");
    EXPECT_FALSE(blame.wantsScan());
}

TEST_F(OomBlameTest, AScanBetweenTheKillAndItsCountStillCounts)
{
    alive = {11, 12, 13};
    tick({}, kThree);
    alive.erase(11);
    EXPECT_EQ(tick(system(1), std::vector{kThree[1], kThree[2]}), "Web Browser");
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
        {"two applications vanished", {11}, system(1), false, ""},
        {"one vanished, but the list was old", {11, 13}, system(1), true, ""},
        {"under the user's manager, nothing vanished", {11, 12, 13}, {1, 1, {}}, false, ""},
        {"elsewhere, nothing of the user's vanished", {11, 12, 13}, system(1), false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OomBlameTest::alive = {11, 12, 13};
        OomBlame fresh([this](const ProcessHandle& handle) { return alive.count(handle.pid) > 0; });
        fresh.onTick(0, {}, {kThree, c.staleList ? -60.0 : -1.0});
        alive = c.survivors;
        std::vector<AppUsage> after;
        for (const AppUsage& a : kThree) {
            if (alive.count(a.id))
                after.push_back(a);
        }
        std::optional<std::string> report = fresh.onTick(2, c.kills, {kThree, c.staleList ? -60.0 : -1.0});
        for (double t = 4; !report && t <= 20; t += 2)
            report = fresh.onTick(t, {}, {after, t - 1});
        EXPECT_EQ(report, c.expected);
        EXPECT_FALSE(fresh.wantsScan()) << "gives up waiting";
    }
}

TEST_F(OomBlameTest, AnApplicationThatDroppedOffTheListButLivesIsNotBlamed)
{
    alive = {11, 12, 13};
    tick({}, kThree);
    EXPECT_EQ(tick(system(1), std::vector{kThree[0], kThree[2]}), std::nullopt);  // Editor lives on
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tick({}, std::vector{kThree[0], kThree[2]}), std::nullopt);
    EXPECT_FALSE(blame.wantsScan());
}

}  // namespace
