#include <gtest/gtest.h>

#include <string>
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

TEST(LowMemoryWarningTest, HeaviestAppLeavesLumoraOut)
{
    std::vector<AppUsage> apps(3);
    apps[0].id = 7;  // Lumora
    apps[0].footprint.bytes = 900;
    apps[1].id = 8;
    apps[1].footprint.bytes = 300;
    apps[2].id = 9;
    apps[2].footprint.bytes = 500;
    ASSERT_NE(heaviestApp(apps, 7), nullptr);
    EXPECT_EQ(heaviestApp(apps, 7)->id, 9);
    EXPECT_EQ(heaviestApp({}, 7), nullptr);
    EXPECT_EQ(heaviestApp({apps[0]}, 7), nullptr);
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
