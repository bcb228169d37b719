// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/linux/processes/AppUnit.h"

namespace {

// Pins how a process's cgroup path becomes the identity of the application it runs in.
// unitCgroupPath picks the path out of a cgroup file's text, and appUnitOf takes such a path and
// gives the unit's id and key, or nothing when no application unit is in it. The tests use literal
// strings only, so they need no fixture tree or running systemd.
TEST(AppUnitTest, IdsOfApplicationUnits)
{
    const std::string user = "/user.slice/user-1000.slice/user@1000.service/app.slice/";
    struct Case { std::string path; std::string id; };  // id "" means no application unit
    // A plain dash separates the parts of a unit name and \x2d is a dash inside one:
    // app-gnome-firefox\x2desr-4242.scope drops app-, gnome- and -4242, then unescapes to
    // firefox-esr. A vte-spawn scope inside an application's slice gives no unit.
    const Case cases[] = {
        {user + "app-gnome-firefox\\x2desr-4242.scope", "firefox-esr"},
        {user + "app-gnome-org.gnome.Evolution\\x2dalarm\\x2dnotify@autostart.service", "org.gnome.Evolution-alarm-notify"},
        {user + "app-flatpak-org.example.Notes-12345.scope", "org.example.Notes"},
        {user + "app-org.kde.konsole-0e5f2a3b9c.scope", "org.kde.konsole"},
        {user + "app-gnome-firefox.scope", "firefox"},
        {user + "app-firefox@1.service", "firefox"},
        {user + "app-firefox.service", "firefox"},
        {user + "app-dbus\\x2d:1.2\\x2dorg.example.App.service", "dbus-:1.2-org.example.App"},
        {user + "app-gnome-browser-42.scope/tab-1", "browser"},
        {"/user.slice/user-1000.slice/user@1000.service/app.slice/"
         "snap.firefox.firefox-2a5c0d4e-1111-2222-3333-444455556666.scope", "firefox_firefox"},
        {"/snap.gnome-calculator.gnome-calculator-2a5c0d4e-1111-2222-3333-444455556666.scope",
         "gnome-calculator_gnome-calculator"},
        {user + "app-org.gnome.Terminal.slice/vte-spawn-0a1b2c.scope", ""},
        {user + "app-.scope", ""},
        {"/snap.scope", ""},
        {"/snap.nodot-1.scope", ""},
        {"/system.slice/cron.service", ""},
        {"/init.scope", ""},
        {"/", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        const std::optional<AppUnit> unit = appUnitOf(c.path);
        EXPECT_EQ(unit ? unit->id : "", c.id) << c.path;
    }
}

TEST(AppUnitTest, KeyIsThePathThroughTheUnit)
{
    const std::string scope = "/user.slice/user-1000.slice/user@1000.service/app.slice/app-gnome-browser-42.scope";
    // The child cgroup tab-1 is cut off, so processes there share a key with those directly in the
    // scope.
    EXPECT_EQ(appUnitOf(scope + "/tab-1")->key, scope);
    EXPECT_EQ(appUnitOf(scope)->key, scope);
}

TEST(AppUnitTest, CgroupPathOfTheUnitHierarchy)
{
    struct Case { std::string file; std::string path; };
    // Each line reads hierarchy:controllers:path. The memory line's /x must be passed over even
    // when it comes first, as only the 0:: and name=systemd lines carry units.
    const Case cases[] = {
        {"0::/user.slice/a.scope\n", "/user.slice/a.scope"},
        {"12:memory:/x\n1:name=systemd:/user.slice/b.scope\n0::/user.slice/b.scope\n", "/user.slice/b.scope"},
        {"4:memory:/x\n1:name=systemd:/user.slice/c.scope\n", "/user.slice/c.scope"},
        {"4:memory:/x\n", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(unitCgroupPath(c.file), c.path) << c.file;
}

}  // namespace
