/*
 * Checks the parser of a process's stat line against a table of texts, and the walk from a process
 * to its descendants against a fixture directory laid out like /proc.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/linux/ProcessStat.h"
#include "platform/linux/ProcessTree.h"

namespace {

struct StatCase {
    // Names the test instance, so it must be unique and made of characters that googletest
    // accepts.
    const char* name;
    const char* text;
    std::optional<ProcessStat> stat;
};

// The state letter after the last parenthesis is field 3, the parent follows as field 4 and the
// start time is field 22. In "77 (a) S 1 (b) ) R 5", stopping at the first parenthesis would give
// parent 1 instead of 5.
const StatCase statCases[] = {
    {"Plain", "4242 (editor) S 17 4242 4242 0 -1 4194560 100 0 0 0 5 3 0 0 20 0 4 0 987654 0 0\n",
        ProcessStat{17, 987654}},
    {"NameWithParenthesesAndSpaces", "77 (a) S 1 (b) ) R 5 77 77 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 31337 0\n",
        ProcessStat{5, 31337}},
    {"NameWithNewline", "78 (two\nlines) S 9 78 78 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 42 0", ProcessStat{9, 42}},
    {"NoParenthesis", "4242 editor S 17 4242", std::nullopt},
    {"Truncated", "4242 (editor) S 17 4242 4242 0 -1", std::nullopt},
    {"StartTimeNotANumber", "1 (x) S 0 1 1 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 soon 0", std::nullopt},
    {"Empty", "", std::nullopt},
};

class ProcessStatParse : public testing::TestWithParam<StatCase> {};

TEST_P(ProcessStatParse, CountsFieldsFromTheLastParenthesis)
{
    EXPECT_EQ(parseProcessStat(GetParam().text), GetParam().stat);
}

INSTANTIATE_TEST_SUITE_P(Table, ProcessStatParse, testing::ValuesIn(statCases),
    [](const testing::TestParamInfo<StatCase>& info) { return info.param.name; });

// ptree: 100 → 101 → 103, 100 → 102; 200 is unrelated; 300 and 301 name each
// other as parent; 104 has an unreadable stat.
TEST(ProcessTree, FindsEveryDescendantOnce)
{
    std::vector<int32_t> tree = processAndDescendants(100, LUMORA_FIXTURES "/ptree");
    // Sorted so that the test does not depend on the order of the walk.
    std::sort(tree.begin(), tree.end());
    EXPECT_EQ(tree, (std::vector<int32_t>{100, 101, 102, 103}));
}

TEST(ProcessTree, SurvivesACycleAndAMissingRoot)
{
    std::vector<int32_t> cycle = processAndDescendants(300, LUMORA_FIXTURES "/ptree");
    std::sort(cycle.begin(), cycle.end());
    EXPECT_EQ(cycle, (std::vector<int32_t>{300, 301}));
    // The root is returned even when nothing can be read about it.
    EXPECT_EQ(processAndDescendants(100, LUMORA_FIXTURES "/no-such-dir"), std::vector<int32_t>{100});
}

}  // namespace
