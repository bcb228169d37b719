#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <map>
#include <set>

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

OomKills killsAcross(const std::string& fixture, bool withManager = true)
{
    TwoTicks ticks(fixture);
    OomCounterReader reader(ticks.root() + "/proc", withManager ? ticks.root() + kManager : "", nameOf);
    EXPECT_EQ(reader.read(), OomKills{}) << "nothing new without a change";
    ticks.advance();
    return reader.read();
}

TEST(OomCounterReaderTest, CountsNewKillsByWhereTheKernelCountedThem)
{
    struct Case {
        const char* fixture;
        OomKills expected;
    };
    const Case cases[] = {
        {"unit-counted", {1, 1, {{"Web Browser", 1}}}},
        {"unit-gone", {1, 1, {}}},
        {"new-unit", {2, 2, {{"Mail", 2}}}},
        {"elsewhere", {1, 0, {}}},
        {"v1", {1, 0, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        EXPECT_EQ(killsAcross(c.fixture, std::string(c.fixture) != "v1"), c.expected);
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
    };
    const Case cases[] = {
        {"unit-counted", {browser, editor}, "Web Browser"},
        {"unit-gone", {editor}, "Web Browser"},  // its row vanished with it
        {"unit-gone", {}, ""},                   // both rows vanished: unsure
        {"unit-gone", {browser, editor}, ""},    // the user's, but no row vanished
        {"new-unit", {browser, editor}, "Mail"},
        {"elsewhere", {browser, editor}, std::nullopt},  // none of the user's applications
        {"v1", {browser}, "Editor"},
        {"v1", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        std::set<int32_t> alive;
        for (const AppUsage& row : c.rowsAfter)
            alive.insert(row.id);
        OomBlame blame([&](const ProcessHandle& handle) { return alive.count(handle.pid) > 0; });
        const OomKills kills = killsAcross(c.fixture, std::string(c.fixture) != "v1");
        blame.onTick(0, {}, {{browser, editor}, -1});
        std::optional<std::string> report = blame.onTick(2, kills, {c.rowsAfter, 1});
        for (double t = 4; !report && blame.wantsScan(); t += 2)
            report = blame.onTick(t, {}, {c.rowsAfter, 1});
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
