// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/linux/desktop-entries/DesktopFile.h"
#include "platform/linux/desktop-entries/DesktopIndex.h"
#include "platform/linux/desktop-entries/KeyFile.h"

namespace {

const std::string kFixtures = LUMORA_PLATFORM_TESTS "/desktop-entries/fixtures";
const std::string kBin = kFixtures + "/applications-bin";

// The order of the folders is their precedence: an id in the home folder hides the same id in the
// system folder. kBin takes the place of PATH, so the result does not depend on the programs
// installed.
DesktopSearch fixtureSearch(std::string locale = "")
{
    return {{kFixtures + "/applications-home", kFixtures + "/applications-system"}, std::move(locale), kBin};
}

// Turns a failed lookup into text, so that the tables can list entries that must be absent next to
// those that must be found, and no test reads through a null pointer.
std::string nameOf(const DesktopEntry* entry)
{
    return entry ? entry->name : "(none)";
}

TEST(DesktopIndexTest, WhichEntriesCount)
{
    const DesktopIndex index(fixtureSearch());
    struct Case { const char* id; const char* name; };
    const Case cases[] = {
        {"browser.desktop", "Browser"},
        {"editor.desktop", "Editor"},                    // spaces around '=', TryExec on PATH
        {"broken.desktop", "Broken"},                    // broken lines skipped
        {"org.example.Dash-Tool.desktop", "Dash Tool"},  // \s unescaped
        {"python3.11.desktop", "Python (v3.11)"},
        {"kde-sub.desktop", "Sub"},                      // subfolder joins the id with '-'
        {"overridden.desktop", "Home Version"},          // the first folder wins
        {"masked.desktop", "(none)"},                    // hidden in the first folder masks the later one
        {"hidden.desktop", "(none)"},
        {"noname.desktop", "(none)"},
        {"noicon.desktop", "(none)"},
        {"link.desktop", "(none)"},                      // not an application
        {"tryexec-missing.desktop", "(none)"},
        {"dangling.desktop", "(none)"},
        {"loop-browser.desktop", "(none)"},              // symbolic link loops are read once
        {"kde-back-browser.desktop", "(none)"},
        {"README.txt", "(none)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nameOf(index.byId(c.id)), c.name) << c.id;
    // The lookups by id cannot show an entry indexed twice under another id; the total does.
    EXPECT_EQ(index.size(), 14u) << "each entry once, whatever the links";
    EXPECT_EQ(nameOf(index.byFile(kFixtures + "/applications-system/browser.desktop")), "Browser");
    EXPECT_EQ(index.byId("editor.desktop")->icon, "/usr/share/pixmaps/editor.png");
}

// Desktops install entries for their own shells and panels, kept out of menus:
// they must never make a row that Quit or Force Quit acts on.
TEST(DesktopIndexTest, PartsOfTheDesktopAreNotApplications)
{
    // Only the folder with the desktops' own entries is searched, so the index must end up empty.
    const DesktopIndex index({{kFixtures + "/applications-desktops"}, "", kBin});
    for (const char* id : {"org.kde.plasmashell.desktop", "panel-desktop-handler.desktop",
                           "org.gnome.Shell.desktop", "org.gnome.Shell.PortalHelper.desktop"})
        EXPECT_EQ(nameOf(index.byId(id)), "(none)") << id;
    // Running programs are matched by executable, not by id, so a rejected entry must be missing
    // from this lookup too.
    for (const char* executable : {"/usr/bin/plasmashell", "/usr/bin/xfce4-panel", "/usr/bin/gnome-shell",
                                   "/usr/libexec/gnome-shell-portal-helper"})
        EXPECT_EQ(nameOf(index.byExecutable(executable)), "(none)") << executable;
    EXPECT_EQ(index.size(), 0u);
}

TEST(DesktopIndexTest, LocalisedNames)
{
    struct Case { const char* locale; const char* name; };
    // A locale without a text of its own falls back step by step: de_AT has its own name, de_DE
    // gets the one for de, and fr_FR, with none at all, gets the plain Name. The encoding plays no
    // part, but a modifier such as @latin can select another script.
    const Case cases[] = {
        {"", "Browser"},
        {"C", "Browser"},
        {"fr_FR.UTF-8", "Browser"},
        {"de", "Netzbetrachter"},
        {"de_DE.UTF-8", "Netzbetrachter"},
        {"de_AT.UTF-8", "Netzschauer"},
        {"de_AT.UTF-8@euro", "Netzschauer"},
        {"sr_RS.UTF-8", "Прегледач"},
        {"sr_RS@latin", "Pregledač"},
    };
    // The locale is part of the search, so each case builds its own index. That index lives only
    // until the end of the statement, which is enough because nameOf returns a copy of the name.
    for (const Case& c : cases)
        EXPECT_EQ(nameOf(DesktopIndex(fixtureSearch(c.locale)).byId("browser.desktop")), c.name) << c.locale;
}

TEST(DesktopIndexTest, LocaleKeys)
{
    using Keys = std::vector<std::string>;
    // The keys come in the order they are to be tried, the most specific first. The encoding is
    // dropped, and the country is given up before the modifier's plain-language form: "de_AT"
    // comes before "de@euro".
    EXPECT_EQ(localeKeys("de_AT.UTF-8@euro"), (Keys{"de_AT@euro", "de_AT", "de@euro", "de"}));
    EXPECT_EQ(localeKeys("sr@latin"), (Keys{"sr@latin", "sr"}));
    EXPECT_EQ(localeKeys("pt_BR"), (Keys{"pt_BR", "pt"}));
    // POSIX, like C, means no translation, so there is no key to try and the plain Name stands.
    EXPECT_EQ(localeKeys("POSIX"), Keys{});
}

TEST(DesktopIndexTest, MatchesExecutables)
{
    const DesktopIndex index(fixtureSearch());
    struct Case { std::string executable; const char* name; };
    // A full path is tried before a file name. "/second/tool" is the exact path of Tool B, so it
    // wins although Tool A comes earlier with the same file name; "/third/tool" is nobody's path
    // and falls back to that earlier entry. Interpreters and launchers are left out because one
    // such program runs many applications.
    const Case cases[] = {
        {"/opt/browser/browser", "Browser"},          // Exec by full path
        {kBin + "/fakeeditor", "Editor"},             // found on PATH
        {"/usr/local/bin/fakeeditor", "Editor"},      // by file name
        {"/usr/bin/xterm", "Terminal"},
        {"/usr/bin/dash-tool", "Dash Tool"},          // behind "env VAR=value"
        {"/second/tool", "Tool B"},                   // the full path beats an earlier file name
        {"/third/tool", "Tool A"},
        {"/usr/bin/python3.11", "(none)"},            // interpreters and launchers never match
        {"/usr/bin/flatpak", "(none)"},
        {"/usr/bin/env", "(none)"},
        {"/opt/other/program", "(none)"},             // an action's Exec is not the entry's
        {"/usr/bin/missing-program", "(none)"},       // the entry was rejected
    };
    for (const Case& c : cases)
        EXPECT_EQ(nameOf(index.byExecutable(c.executable)), c.name) << c.executable;
}

TEST(DesktopIndexTest, ExecArguments)
{
    using Args = std::vector<std::string>;
    struct Case { const char* exec; Args args; };
    // Field codes such as %F are dropped when they stand outside quotes; inside quotes "%u" stays
    // as text, and %% becomes a single %. Inside quotes a backslash keeps the next character
    // literally: once C++ has read its own escapes, the third case holds \"b\" \$c \\d, which
    // gives "b" $c \d. An empty pair of quotes is still an argument.
    const Case cases[] = {
        {"fakeeditor --new-window %F", {"fakeeditor", "--new-window"}},
        {"\"/opt/My App/bin/app\" %U", {"/opt/My App/bin/app"}},
        {"app --title=\"a \\\"b\\\" \\$c \\\\d\"", {"app", "--title=a \"b\" $c \\d"}},
        {"app \"%u\" 100%%", {"app", "%u", "100%"}},
        {"  app   two  ", {"app", "two"}},
        {"\"\" app", {"", "app"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(execArguments(c.exec), c.args) << c.exec;
    // The program is the first argument after env that is neither an assignment nor an option.
    // With env alone there is none, and the result is empty.
    EXPECT_EQ(execProgram("env GDK_BACKEND=x11 -i /usr/bin/app %U"), "/usr/bin/app");
    EXPECT_EQ(execProgram("env"), "");
}

TEST(DesktopIndexTest, SearchFromEnvironment)
{
    struct Var { const char* name; const char* value; };  // value nullptr: unset
    struct Case { std::vector<Var> vars; std::vector<std::string> folders; std::string locale; };
    // The first case has the folder variables unset and gets the defaults. The second loses the
    // trailing slashes and the relative folder, and its empty LC_ALL gives way to LC_MESSAGES. In
    // the third, a relative XDG_DATA_HOME and an empty XDG_DATA_DIRS count as unset.
    const Case cases[] = {
        {{{"XDG_DATA_HOME", nullptr}, {"HOME", "/home/u"}, {"XDG_DATA_DIRS", nullptr}, {"LC_ALL", nullptr},
          {"LC_MESSAGES", nullptr}, {"LANG", "de_DE.UTF-8"}},
         {"/home/u/.local/share/applications", "/usr/local/share/applications", "/usr/share/applications"},
         "de_DE.UTF-8"},
        {{{"XDG_DATA_HOME", "/data/"}, {"XDG_DATA_DIRS", "/a:relative:/b/"}, {"LC_ALL", ""}, {"LC_MESSAGES", "fr_FR"}},
         {"/data/applications", "/a/applications", "/b/applications"},
         "fr_FR"},
        {{{"XDG_DATA_HOME", "relative"}, {"HOME", "/h"}, {"XDG_DATA_DIRS", ""}, {"LC_ALL", "C"}},
         {"/h/.local/share/applications", "/usr/local/share/applications", "/usr/share/applications"},
         "C"},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, std::optional<std::string>>> saved;
        for (const Var& v : c.vars) {
            const char* old = std::getenv(v.name);
            // The old value is copied before setenv runs, as the pointer from getenv may not
            // survive the change. An empty optional records that the variable was unset, which
            // differs from set to an empty text.
            saved.emplace_back(v.name, old ? std::optional<std::string>(old) : std::nullopt);
            v.value ? ::setenv(v.name, v.value, 1) : ::unsetenv(v.name);
        }
        const DesktopSearch search = desktopSearchFromEnvironment();
        // These checks are EXPECT, not ASSERT: a mismatch must not leave the test before the loop
        // below has restored the environment for the tests that follow.
        EXPECT_EQ(search.folders, c.folders);
        EXPECT_EQ(search.locale, c.locale);
        for (const auto& [name, old] : saved)
            old ? ::setenv(name.c_str(), old->c_str(), 1) : ::unsetenv(name.c_str());
    }
}

TEST(DesktopIndexTest, CacheRebuildsWhenAFolderChanges)
{
    namespace fs = std::filesystem;
    // The process id keeps test programs that run at the same time out of each other's folders.
    const fs::path folder = fs::temp_directory_path() / ("lumora-apps-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    // With an interval of zero, each call to current() may look at the folder again, so the
    // changes below show at once.
    DesktopIndexCache cache({{folder.string()}, "", ""}, std::chrono::milliseconds(0));
    EXPECT_EQ(cache.current()->byId("new.desktop"), nullptr);  // no folder yet

    fs::create_directories(folder);
    // The stream is a temporary, closed at the end of the statement, so the entry is completely
    // written before the next call to current() reads it.
    std::ofstream(folder / "new.desktop") << "[Desktop Entry]\nType=Application\nName=New\nIcon=new\n";
    // Holding this pointer keeps the first index alive after the cache has moved on to a new one.
    const std::shared_ptr<const DesktopIndex> index = cache.current();
    EXPECT_EQ(nameOf(index->byId("new.desktop")), "New");

    fs::remove(folder / "new.desktop");
    EXPECT_EQ(cache.current()->byId("new.desktop"), nullptr);
    EXPECT_EQ(nameOf(index->byId("new.desktop")), "New") << "an index in use stays as it was";
    fs::remove_all(folder);
}

// Files of the user's own applications folder, where anything may lie.
class HostileFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path()
            / ("lumora-hostile-" + std::to_string(::getpid()) + "-"
               + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run that did not reach TearDown may have left under the same
        // process id.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    // remove_all deletes symbolic links without following them. The tests depend on this, because
    // one of them puts a link to "/" in this folder.
    void TearDown() override { std::filesystem::remove_all(folder_); }
    // Writes nameLine as it is, so it may hold several lines, each with its own key. A subfolder
    // in the file name has to exist already: the stream does not create it, and its failure to
    // open goes unreported here.
    void entry(const std::string& file, const std::string& nameLine) const
    {
        std::ofstream(folder_ / file) << "[Desktop Entry]\nType=Application\n" << nameLine << "\nIcon=app\n";
    }
    // Reads the folder at the time of the call, so the entries have to be written first.
    DesktopIndex index() const { return DesktopIndex({{folder_.string()}, "", ""}); }

    std::filesystem::path folder_;
};

TEST_F(HostileFolderTest, NamesAreCappedAndCannotReorderTheirNeighbours)
{
    entry("huge.desktop", "Name=" + std::string(1 << 20, 'x'));              // a 1 MiB name
    // The first Name line is over the cap and is skipped as a whole, not cut, so the second one
    // counts.
    entry("long-line.desktop", "Name=" + std::string(4097, 'y') + "\nName=Long line");
    // "Name=" takes 5 characters, so this line is exactly kKeyFileLineLimit long and is still
    // read. The name it gives is then cut to the shorter kDisplayNameLimit.
    entry("long-name.desktop", "Name=" + std::string(kKeyFileLineLimit - 5, 'z'));
    entry("override.desktop", "Name=\u202Eexe.evil");                         // shows as "live.exe"
    entry("isolates.desktop", "Name=a\u2067b\u2069c\u200Fd\u061Ce\u202Bf\u202Cg");
    entry("arabic.desktop", "Name=\u0645\u062D\u0631\u0631 \u00e9");       // right-to-left letters stay

    const DesktopIndex built = index();
    EXPECT_EQ(nameOf(built.byId("huge.desktop")), "(none)") << "a line over the cap is skipped: no Name";
    EXPECT_EQ(nameOf(built.byId("long-line.desktop")), "Long line");
    EXPECT_EQ(nameOf(built.byId("long-name.desktop")), std::string(kDisplayNameLimit, 'z'));
    EXPECT_EQ(nameOf(built.byId("override.desktop")), "exe.evil");
    EXPECT_EQ(nameOf(built.byId("isolates.desktop")), "abcdefg");
    EXPECT_EQ(nameOf(built.byId("arabic.desktop")), "\u0645\u062D\u0631\u0631 \u00e9");
}

TEST(DisplayNameTest, CutsAtACharacterNotInsideOne)
{
    std::string name;
    for (size_t i = 0; i < kDisplayNameLimit + 10; ++i)
        name += "\u00e9";
    // The limit counts characters, not bytes: this letter takes two bytes in UTF-8, so the name
    // kept is 2 * kDisplayNameLimit bytes long.
    EXPECT_EQ(displayName(name), name.substr(0, 2 * kDisplayNameLimit));
    EXPECT_EQ(displayName("\u202E\u202E\u202E"), "");
    EXPECT_EQ(displayName("ab\xE2\x80"), "ab") << "a cut sequence is no character";
    EXPECT_EQ(displayName("a\xFF\u202Eb"), "ab") << "an invalid byte does not hide the control after it";
    // Taking out U+200F would leave E2 81 A6 side by side, which is U+2066, another direction
    // control; the stray bytes have to go as well. The literal is split before the b because \xA6b
    // would be read as one escape.
    EXPECT_EQ(displayName("a\xE2\u200F\x81\xA6" "b"), "ab") << "bytes around a removed control do not join into one";
}

// A link to "/" would otherwise walk the whole file system; a loop, forever.
TEST_F(HostileFolderTest, LinkedFoldersAreReadOnceAndNotFarDown)
{
    namespace fs = std::filesystem;
    entry("app.desktop", "Name=App");
    fs::create_directory_symlink("/", folder_ / "root");
    fs::create_directories(folder_ / "a");
    // Together with the link "loop" below, this makes two circles: a/back leads to the folder
    // itself, and loop/back leads there by way of a.
    fs::create_directory_symlink(folder_, folder_ / "a" / "back");
    fs::create_directory_symlink(folder_ / "a", folder_ / "loop");
    fs::create_directories(folder_ / "b" / "c" / "d" / "e");
    // Three folders down is the deepest level read. The entry one folder further down must be
    // missing, and usr/share/applications behind the link to "/" lies at that same fourth level.
    entry("b/c/d/deep.desktop", "Name=Deep");
    entry("b/c/d/e/deeper.desktop", "Name=Deeper");

    const DesktopIndex built = index();
    EXPECT_EQ(nameOf(built.byId("app.desktop")), "App");
    EXPECT_EQ(nameOf(built.byId("b-c-d-deep.desktop")), "Deep");
    EXPECT_EQ(nameOf(built.byId("b-c-d-e-deeper.desktop")), "(none)") << "below the depth read";
    EXPECT_EQ(nameOf(built.byId("a-back-app.desktop")), "(none)") << "the folder itself was read already";
    EXPECT_EQ(nameOf(built.byId("loop-back-app.desktop")), "(none)");
    EXPECT_EQ(built.byId("root-usr-share-applications-htop.desktop"), nullptr) << "depth bounds the link to /";
}

TEST(DesktopIndexCacheTest, AFolderThatKeepsChangingIsNotReadAgainAtEveryCall)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("lumora-busy-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // An hour between looks at the folder is far longer than the test takes, so only the first
    // call to current() may read it.
    DesktopIndexCache cache({{folder.string()}, "", ""}, std::chrono::hours(1));
    const std::shared_ptr<const DesktopIndex> first = cache.current();
    for (int i = 0; i < 3; ++i) {
        std::ofstream(folder / ("new" + std::to_string(i) + ".desktop"))
            << "[Desktop Entry]\nType=Application\nName=New\nIcon=new\n";
        // Compares the pointers, not the contents: the very same index must come back, although
        // each round has just added a file to the folder.
        EXPECT_EQ(cache.current(), first);
    }
    fs::remove_all(folder);
}

}  // namespace
