// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "platform/linux/cleanup/CgroupMemory.h"

namespace {

// The platform tests define this path, so the fixtures are found whatever folder the tests run
// from.
const std::string fixtures = LUMORA_PLATFORM_TESTS "/cleanup/fixtures";

// Both arguments point into the fixture: its recorded /proc/self says which groups the process is
// in, and its root stands in for "/", so the machine's own cgroups play no part.
std::vector<MemoryCgroup> cgroupsOf(const std::string& fixture)
{
    const std::string root = fixtures + "/" + fixture;
    return memoryCgroups(root + "/proc/self", root);
}

// The order matters here, because the vectors are compared element by element: the process's own
// group first, the root last. The flag is true for groups of the unified hierarchy.
TEST(CgroupMemory, WalksTheUnifiedHierarchyFromLeafToRoot)
{
    const std::string fs = fixtures + "/cgroup-v2/sys/fs/cgroup";
    EXPECT_EQ(cgroupsOf("cgroup-v2"), (std::vector<MemoryCgroup>{
                                          {fs + "/user.slice/user-1000.slice/app-editor-42.scope", true},
                                          {fs + "/user.slice/user-1000.slice", true},
                                          {fs + "/user.slice", true},
                                          {fs, true},
                                      }));
}

TEST(CgroupMemory, MapsAV1PathThroughAMountOfPartOfTheHierarchy)
{
    const std::string fs = fixtures + "/cgroup-v1/sys/fs/cgroup";
    EXPECT_EQ(cgroupsOf("cgroup-v1"), (std::vector<MemoryCgroup>{
                                          {fs + "/memory limits/job", false},
                                          {fs + "/memory limits", false},
                                          {fs + "/unified", true},
                                      }));
}

// An empty headroom means that no limit was found, which is not the same as 0, a limit with no
// room left.
struct HeadroomCase {
    const char* fixture;
    std::optional<int64_t> headroom;
};

// 335540224 is 320 MiB less 4096 bytes, just under the smallest headroom that chunkFits accepts.
const HeadroomCase headroomCases[] = {
    // The slice's memory.high (4 GiB) is tighter than its memory.max and than the parent.
    {"cgroup-v2", int64_t{335540224}},
    // The container's limit, 1 GiB less 700 MiB, is tighter than the job's "unlimited".
    {"cgroup-v1", int64_t{339738624}},
    // "max" and an unreadable value state no limit.
    {"cgroup-none", std::nullopt},
    {"no-such-fixture", std::nullopt},
};

class CgroupHeadroom : public testing::TestWithParam<HeadroomCase> {};

TEST_P(CgroupHeadroom, IsTheRoomBelowTheNearestLimit)
{
    EXPECT_EQ(cgroupHeadroom(cgroupsOf(GetParam().fixture)), GetParam().headroom);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CgroupHeadroom, testing::ValuesIn(headroomCases),
    [](const testing::TestParamInfo<HeadroomCase>& info) {
        std::string name = info.param.fixture;
        // GoogleTest takes only letters, digits and underscores in these names, so "cgroup-v2"
        // becomes "cgroupv2".
        std::erase(name, '-');
        return name;
    });

}  // namespace
