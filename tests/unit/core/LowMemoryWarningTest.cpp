// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "core/LowMemoryWarning.h"

namespace {

using H = MemorySnapshot::Health;

// Health over time as a string, one letter per 2-second tick: g good, t tight,
// c critical. Returns the seconds of the ticks that warned.
std::vector<double> warningsOver(const std::string& ticks)
{
    LowMemoryWarning warning;
    std::vector<double> warned;
    for (size_t i = 0; i < ticks.size(); ++i) {
        const H health = ticks[i] == 'c' ? H::critical : ticks[i] == 't' ? H::tight : H::good;
        if (warning.onTick(2.0 * double(i), health))
            warned.push_back(2.0 * double(i));
    }
    return warned;
}

std::string repeat(char c, size_t n) { return std::string(n, c); }

TEST(LowMemoryWarningTest, WarnsOnTheSecondCriticalTickInARow)
{
    EXPECT_EQ(warningsOver("gc"), std::vector<double>{});
    EXPECT_EQ(warningsOver("gcc"), std::vector<double>{4});
    EXPECT_EQ(warningsOver("ctctc"), std::vector<double>{}) << "not two in a row";
    EXPECT_EQ(warningsOver("gcc" + repeat('c', 400)), std::vector<double>{4}) << "one for a long spell";
}

TEST(LowMemoryWarningTest, WarnsAgainOnlyAfterAMinuteOfGoodAndTenMinutes)
{
    // 30 good ticks are a minute; 300 ticks are ten minutes.
    const std::string fall = "cc";
    // Good for a minute, but the next fall comes within ten minutes: silent;
    // while it lasts past the ten minutes, it warns then.
    EXPECT_EQ(warningsOver(fall + repeat('g', 31) + fall), std::vector<double>{2});
    EXPECT_EQ(warningsOver(fall + repeat('g', 31) + repeat('c', 300)), (std::vector<double>{2, 602}));
    // Ten minutes on, but health never stayed good for a minute: silent.
    const std::string restless = repeat('g', 20) + "t";
    std::string noCalm = fall;
    while (noCalm.size() < 400)
        noCalm += restless;
    EXPECT_EQ(warningsOver(noCalm + fall), std::vector<double>{2});
    // A minute of good and ten minutes: warns again.
    EXPECT_EQ(warningsOver(fall + repeat('g', 300) + fall), (std::vector<double>{2, 606}));
    // Tight is not good: it does not count towards the calm minute.
    EXPECT_EQ(warningsOver(fall + repeat('t', 300) + fall), std::vector<double>{2});
}

// Each case: the listed applications as "pid:entry:bytes", Lumora's pid 7, how
// much each entry grew in the last hour, and the pid named (0 for none) with its rule.
TEST(LowMemoryWarningTest, NamesTheAppThatGrewMostElseTheHeaviestLeavingLumoraOut)
{
    using R = NamedApp::Rule;
    struct Case {
        const char* what;
        std::vector<std::tuple<int32_t, std::string, int64_t>> apps;
        std::unordered_map<std::string, int64_t> grew;
        int32_t named;
        R rule;
    };
    const std::vector<Case> cases = {
        {"none grew: the heaviest", {{7, "lumora", 900}, {8, "a", 300}, {9, "b", 500}}, {}, 9, R::heaviest},
        {"a lighter app grew", {{8, "a", 300}, {9, "b", 500}}, {{"a", 100}}, 8, R::grewMost},
        {"of two that grew, the one that grew more", {{8, "a", 300}, {9, "b", 500}, {10, "c", 50}},
         {{"a", 100}, {"c", 200}}, 10, R::grewMost},
        {"Lumora's own growth does not count", {{7, "lumora", 900}, {8, "a", 300}, {9, "b", 500}},
         {{"lumora", 800}, {"a", 100}}, 8, R::grewMost},
        {"a line that grew but is not listed now", {{8, "a", 300}, {9, "b", 500}}, {{"gone", 100}}, 9, R::heaviest},
        {"two owners of the grown entry: the heavier", {{8, "a", 100}, {9, "b", 500}, {10, "a", 200}},
         {{"a", 100}}, 10, R::grewMost},
        {"only Lumora", {{7, "lumora", 900}}, {{"lumora", 800}}, 0, R::heaviest},
        {"nothing listed", {}, {{"a", 100}}, 0, R::heaviest},
    };
    for (const Case& c : cases) {
        std::vector<AppUsage> apps;
        for (const auto& [pid, entry, bytes] : c.apps) {
            AppUsage& app = apps.emplace_back();
            app.id = pid;
            app.entry = entry;
            app.footprint.bytes = bytes;
        }
        const NamedApp named = appToName(apps, 7, c.grew);
        EXPECT_EQ(named.app ? named.app->id : 0, c.named) << c.what;
        if (named.app) {
            EXPECT_EQ(named.rule, c.rule) << c.what;
        }
    }
}

TEST(LowMemoryWarningTest, SaysWhyItWarnedOrHeldBack)
{
    LowMemoryWarning warning;
    double t = 0;
    const auto reasonAfter = [&](const std::string& ticks) {
        for (const char c : ticks)
            warning.onTick(t += 2, c == 'c' ? H::critical : H::good);
        return warning.reason();
    };
    EXPECT_EQ(reasonAfter("gc"), "");
    EXPECT_EQ(reasonAfter("c"), "almost out of memory on 2 ticks in a row: warning");
    EXPECT_EQ(reasonAfter("c"), "") << "said once a spell";
    EXPECT_EQ(reasonAfter("gcc"), "almost out of memory again: held back until health has been good for a minute");
    EXPECT_EQ(reasonAfter(repeat('g', 31) + "cc"),
              "almost out of memory: held back, the latest warning was 74 s ago (one in ten minutes at most)");
}

}  // namespace
