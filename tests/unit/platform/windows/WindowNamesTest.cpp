// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/linux/desktop-entries/DesktopFile.h"
#include "platform/linux/desktop-entries/DesktopIndex.h"
#include "platform/linux/windows/SessionBusApps.h"
#include "platform/linux/windows/WindowNames.h"

namespace {

// Follows a desktop entry towards its windows in three separate steps: the names its windows may
// go by, whether a toplevel's app_id is one of such names, and the bus name a desktop id yields.
// The first test takes one entry from the fixture folders and another from literal text; the other
// two run tables of cases and print the input that failed.
const std::string kEntries = LUMORA_PLATFORM_TESTS "/desktop-entries/fixtures";

TEST(WindowNamesTest, AnEntrysWindowsGoByItsIdWmClassAndPrograms)
{
    const DesktopIndex index({{kEntries + "/applications-system"}, "", kEntries + "/applications-bin"});
    const DesktopEntry* editor = index.byId("editor.desktop");
    // Ends the test on a missing fixture, because the next line dereferences the pointer.
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(windowNamesOf(*editor), (std::vector<std::string>{"editor", "fakeeditor"}));

    // The second StartupWMClass sits in an action's group and must not replace the one of the main
    // group.
    const DesktopFile file = parseDesktopFile("[Desktop Entry]\nStartupWMClass=Code\nDBusActivatable=true\n"
                                              "[Desktop Action new]\nStartupWMClass=Other\n", {});
    EXPECT_EQ(file.startupWmClass, "Code");
    EXPECT_TRUE(file.dbusActivatable);
    const DesktopEntry code{"code.desktop", "", "Code", "code", "Code", {"code"}, false};
    // Repeats are kept: "code" comes once from the id without its suffix and once from the program
    // list, and "Code" keeps its capital.
    EXPECT_EQ(windowNamesOf(code), (std::vector<std::string>{"code", "Code", "code"}));
}

TEST(WindowNamesTest, WhichAppIdsMatch)
{
    // Mixed case is deliberate: "code" can match only when the comparison ignores case.
    const std::vector<std::string> names{"org.gnome.TextEditor", "Code", "firefox-esr"};
    struct Case { const char* appId; bool matches; };
    const Case cases[] = {
        {"org.gnome.TextEditor", true},
        {"org.gnome.texteditor", true},          // case differs between toolkits
        {"code", true},
        {"firefox-esr.desktop", true},           // a suffix some toolkits leave on
        {"firefox", false},                      // no prefixes
        {"org.gnome.TextEditor.Devel", false},
        {"", false},                             // an unnamed toplevel is nobody's
        {".desktop", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(appIdIsOneOf(c.appId, names), c.matches) << c.appId;
}

TEST(WindowNamesTest, BusNamesOfDesktopIds)
{
    struct Case { const char* id; const char* name; };
    const Case cases[] = {
        {"org.gnome.TextEditor.desktop", "org.gnome.TextEditor"},
        {"org.example.Dash-Tool.desktop", "org.example.Dash-Tool"},
        {"io.github.app_2.desktop", "io.github.app_2"},
        {"editor.desktop", ""},                  // one element is no bus name
        {"org.7zip.Archiver.desktop", ""},       // an element starts with a digit
        {"org..Empty.desktop", ""},
        {"org.example.", ""},
        {"org.example.Notes Extra.desktop", ""},
        {"kde-org.kde.kate.desktop", "kde-org.kde.kate"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(busNameOf(c.id), c.name) << c.id;
}

}  // namespace
