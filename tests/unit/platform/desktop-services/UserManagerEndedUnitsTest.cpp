// SPDX-FileCopyrightText: 2026 The Lumora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/linux/desktop-services/UserManagerEndedUnits.h"
#include "support/FakeUserManager.h"
#include "support/ModelTestSupport.h"
#include "support/PrivateSessionBus.h"

namespace {

// Checks a feed that names the systemd user units ended for lack of memory. FakeUserManager sends
// unit changes over a private bus, and calling the feed from userManagerEndedUnits hands over the
// names heard since the call before. The test mixes in repeats, other results and a foreign
// sender, then sends one closing unit, so that a name absent from the list was left out and is not
// merely late.
const QString kService = QStringLiteral("org.freedesktop.systemd1.Service");
const QString kScope = QStringLiteral("org.freedesktop.systemd1.Scope");
const QString kUnits = QStringLiteral("/org/freedesktop/systemd1/unit/");

TEST(UserManagerEndedUnitsTest, HearsEachUnitTheManagerEndedForLackOfMemoryOnce)
{
    PrivateSessionBus bus;
    if (!bus.up())
        GTEST_SKIP() << "dbus-daemon is not installed";
    FakeUserManager manager(bus.address());
    const EndedUnitsFeed ended = userManagerEndedUnits(bus.address().toStdString());
    // D-Bus does not keep signals for later listeners, so nothing may be sent before the feed has
    // subscribed.
    ASSERT_TRUE(processEventsUntil([&] { return manager.subscribed(); })) << "unit signals need a subscription";

    // In the object path systemd writes special characters of a unit name as an underscore and two
    // hex digits: _2d is a hyphen, _2e a dot, _40 an at sign and _5c a backslash. The path here
    // stands for app-gnome-org.example.WebBrowser-4242.scope.
    const QString browser = kUnits + QStringLiteral("app_2dgnome_2dorg_2eexample_2eWebBrowser_2d4242_2escope");
    const QString editor = kUnits + QStringLiteral("app_2dorg_2eexample_2eEditor_40autostart_2eservice");
    struct Change {
        QString path;
        QString interface;
        QString result;
    };
    // The editor ends with "success" and "signal" before it ends with "oom-kill", so it is listed
    // after the vte-spawn scope. In the firefox path _5cx2d must become the text \x2d and stay
    // that way: that escape is part of the unit's name, and only the path's own escaping is
    // undone.
    const Change changes[] = {
        {browser, kScope, "oom-kill"},
        {browser, kScope, "oom-kill"},  // the same end, as the unit goes on to "failed"
        {editor, kService, "success"},
        {editor, kService, "signal"},
        {kUnits + QStringLiteral("vte_2dspawn_2d1f2e_2escope"), kScope, "oom-kill"},
        {editor, kService, "oom-kill"},
        {kUnits + QStringLiteral("app_2dgnome_2dfirefox_5cx2dw_2d96379_2escope"), kScope, "oom-kill"},
    };
    for (const Change& change : changes)
        manager.unitChanged(change.path, change.interface, change.result);
    // Another program on the bus cannot pass for the manager.
    QDBusMessage forged = QDBusMessage::createSignal(kUnits + QStringLiteral("app_2dorg_2eexample_2eMail_2escope"),
                                                     QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    // The arguments follow the standard layout of PropertiesChanged: interface, changed values,
    // names of invalidated properties. With a Result of oom-kill in it, the sender is what has to
    // rule this signal out.
    forged << kScope << QVariantMap{{QStringLiteral("Result"), QStringLiteral("oom-kill")}} << QStringList();
    QDBusConnection other = QDBusConnection::connectToBus(bus.address(), bus.address() + QStringLiteral("#server"));
    other.send(forged);
    // Once the bus answered the forger, the bus passed its signal on ahead of what the manager sends next.
    other.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                              QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")),
               QDBus::Block, 5000);
    manager.unitChanged(kUnits + QStringLiteral("last_2escope"), kScope, "oom-kill");

    // Signals from one sender arrive in order: the last one closes the list.
    std::vector<std::string> heard;
    // One poll may bring only part of the names, and the feed does not repeat them, so they are
    // gathered in heard across polls.
    ASSERT_TRUE(processEventsUntil([&] {
        for (std::string& unit : ended())
            heard.push_back(std::move(unit));
        return !heard.empty() && heard.back() == "last.scope";
    }));
    EXPECT_EQ(heard, (std::vector<std::string>{"app-gnome-org.example.WebBrowser-4242.scope", "vte-spawn-1f2e.scope",
                                               "app-org.example.Editor@autostart.service",
                                               "app-gnome-firefox\\x2dw-96379.scope", "last.scope"}));
    EXPECT_TRUE(ended().empty()) << "each unit is handed over once";
}

}  // namespace
