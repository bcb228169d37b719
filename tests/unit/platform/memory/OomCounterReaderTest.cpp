// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "core/OomBlame.h"
#include "platform/linux/memory/OomCounterReader.h"

namespace {

namespace fs = std::filesystem;

const std::string kFixtures = LUMORA_PLATFORM_TESTS "/memory/fixtures/oom/";
const std::string kManager = "/sys/fs/cgroup/user.slice/user-1000.slice/user@1000.service";

std::string nameOf(const std::string& desktopId)
{
    static const std::map<std::string, std::string> names = {
        {"org.example.WebBrowser", "Web Browser"}, {"org.example.Editor", "Editor"}, {"org.example.Mail", "Mail"}};
    const auto it = names.find(desktopId);
    return it == names.end() ? std::string() : it->second;
}

// A fixture's `before` tree copied to a folder that becomes its `after` tree
// between two readings, as the kernel's files change between two ticks.
class TwoTicks {
public:
    explicit TwoTicks(const std::string& fixture) : fixture_(kFixtures + fixture)
    {
        fs::copy(fixture_ + "/before", root(), fs::copy_options::recursive);
    }
    std::string root() const { return dir_.path().toStdString(); }
    void advance() const
    {
        for (const auto& entry : fs::directory_iterator(root()))
            fs::remove_all(entry.path());
        fs::copy(fixture_ + "/after", root(), fs::copy_options::recursive);
    }

private:
    std::string fixture_;
    QTemporaryDir dir_;
};

// `ended`: the units the service manager says it ended in between.
OomKills killsAcross(const std::string& fixture, bool withManager = true, std::vector<std::string> ended = {})
{
    TwoTicks ticks(fixture);
    std::vector<std::string> heard;
    OomCounterReader reader(ticks.root() + "/proc", withManager ? ticks.root() + kManager : "", nameOf,
                            [&heard] { return std::exchange(heard, {}); });
    EXPECT_EQ(reader.read(), OomKills{}) << "nothing new without a change";
    ticks.advance();
    heard = std::move(ended);
    return reader.read();
}

const std::string kBrowserUnit = "app-gnome-org.example.WebBrowser-4242.scope";

TEST(OomCounterReaderTest, CountsNewKillsByWhereTheKernelCountedThem)
{
    struct Case {
        const char* fixture;
        OomKills expected;
        std::vector<std::string> ended = {};
    };
    const Case cases[] = {
        {.fixture = "unit-counted", .expected = {.system = 1, .userManager = 1, .units = {{"Web Browser", 1}}}},
        {.fixture = "unit-gone", .expected = {.system = 1, .userManager = 1, .units = {}}},
        {.fixture = "new-unit", .expected = {.system = 2, .userManager = 2, .units = {{"Mail", 2}}}},
        {.fixture = "elsewhere", .expected = {.system = 1, .userManager = 0, .units = {}}},
        {.fixture = "v1", .expected = {.system = 1, .userManager = 0, .units = {}}},
        // systemd-oomd's kill: no counter moved, the unit's cgroup is gone, its manager says why.
        {.fixture = "oomd",
         .expected = {.system = 0, .userManager = 0, .units = {}, .unitsEnded = {"Web Browser", ""}},
         .ended = {kBrowserUnit, "vte-spawn-1f2e.scope"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        EXPECT_EQ(killsAcross(c.fixture, std::string(c.fixture) != "v1", c.ended), c.expected);
    }
}

TEST(OomCounterReaderTest, NamesTheApplicationOrSaysAnApplication)
{
    AppUsage browser;
    browser.id = 4242;
    browser.name = "Web Browser";
    browser.app = {4242, 1, 1000};
    AppUsage editor = browser;
    editor.id = editor.app.pid = 77;
    editor.name = "Editor";

    struct Case {
        const char* fixture;
        std::vector<AppUsage> rowsAfter;  // rows before: the browser and the editor
        std::optional<std::string> named;
        std::vector<std::string> ended = {};  // units the service manager ended
    };
    const Case cases[] = {
        {.fixture = "unit-counted", .rowsAfter = {browser, editor}, .named = "Web Browser"},
        {.fixture = "unit-gone", .rowsAfter = {editor}, .named = "Web Browser"},  // its row vanished with it
        {.fixture = "unit-gone", .rowsAfter = {}, .named = ""},                   // both rows vanished: unsure
        {.fixture = "unit-gone", .rowsAfter = {browser, editor}, .named = ""},    // the user's; no row vanished
        {.fixture = "new-unit", .rowsAfter = {browser, editor}, .named = "Mail"},
        // None of the user's applications ended.
        {.fixture = "elsewhere", .rowsAfter = {browser, editor}, .named = std::nullopt},
        // cgroup v1: only the machine counts, and its count may be anyone's kill.
        {.fixture = "v1", .rowsAfter = {browser}, .named = ""},
        {.fixture = "v1", .rowsAfter = {}, .named = ""},
        {.fixture = "v1", .rowsAfter = {browser, editor}, .named = std::nullopt},
        {.fixture = "oomd", .rowsAfter = {editor}, .named = "Web Browser", .ended = {kBrowserUnit}},
        {.fixture = "oomd", .rowsAfter = {editor}, .named = "", .ended = {"vte-spawn-1f2e.scope"}},
        // Both rows vanished as a kill was counted, and the manager ended the browser's unit.
        {.fixture = "elsewhere", .rowsAfter = {}, .named = "Web Browser", .ended = {kBrowserUnit}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        std::set<int32_t> alive;
        for (const AppUsage& row : c.rowsAfter)
            alive.insert(row.id);
        OomBlame blame([&](const ProcessHandle& handle) { return alive.count(handle.pid) > 0; });
        const OomKills kills = killsAcross(c.fixture, std::string(c.fixture) != "v1", c.ended);
        // Scans a second before each tick, as while a window shows the list.
        blame.onTick(100, {}, {{browser, editor}, 99});
        std::optional<std::string> report = blame.onTick(102, kills, {c.rowsAfter, 101});
        for (double t = 104; !report && blame.wantsScan(); t += 2)
            report = blame.onTick(t, {}, {c.rowsAfter, 101});
        EXPECT_EQ(report, c.named);
    }
}

TEST(OomCounterReaderTest, ParsesTheCounterLine)
{
    EXPECT_EQ(oomKillCounter("low 0\noom 3\noom_kill 2\noom_group_kill 0\n"), 2);
    EXPECT_EQ(oomKillCounter("oom_kill 7"), 7);
    EXPECT_EQ(oomKillCounter("oom_group_kill 5\n"), std::nullopt);
    EXPECT_EQ(oomKillCounter("oom_kill -1\n"), std::nullopt);
    EXPECT_EQ(oomKillCounter("oom_kill 12x\n"), std::nullopt);
    EXPECT_EQ(oomKillCounter(""), std::nullopt);
}

TEST(OomCounterReaderTest, FindsTheUserManagerAboveTheProcess)
{
    const std::string v2 = kFixtures + "unit-counted/before";
    EXPECT_EQ(userManagerCgroup(v2 + "/proc/self", v2), v2 + kManager);
    const std::string v1 = kFixtures + "v1/before";
    EXPECT_EQ(userManagerCgroup(v1 + "/proc/self", v1), "");
}

}  // namespace
