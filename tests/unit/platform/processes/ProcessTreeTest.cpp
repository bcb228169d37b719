/*
 * Checks on fixture /proc trees that processAndDescendants returns the root and everything below
 * it, even where the tree is damaged.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/linux/processes/ProcessTree.h"

namespace {

// ptree: 100 → 101 → 103, 100 → 102; 200 is unrelated; 300 and 301 name each
// other as parent; 104 has an unreadable stat.
TEST(ProcessTree, FindsEveryDescendantOnce)
{
    std::vector<int32_t> tree = processAndDescendants(100, LUMORA_PLATFORM_TESTS "/processes/fixtures/ptree");
    // The order of the result is left open, so it is sorted before comparing.
    std::sort(tree.begin(), tree.end());
    EXPECT_EQ(tree, (std::vector<int32_t>{100, 101, 102, 103}));
}

TEST(ProcessTree, SurvivesACycleAndAMissingRoot)
{
    std::vector<int32_t> cycle = processAndDescendants(300, LUMORA_PLATFORM_TESTS "/processes/fixtures/ptree");
    std::sort(cycle.begin(), cycle.end());
    EXPECT_EQ(cycle, (std::vector<int32_t>{300, 301}));
    // The root is returned even when there is no directory to read.
    EXPECT_EQ(processAndDescendants(100, LUMORA_PLATFORM_TESTS "/processes/fixtures/no-such-dir"), std::vector<int32_t>{100});
}

}  // namespace
