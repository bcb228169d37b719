#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Lumora's tray icon on Wayland is a StatusNotifierItem: it registers with the
session's org.kde.StatusNotifierWatcher (here a stand-in), its tooltip carries
the percentage of memory in use, activating it opens the dashboard, because a
Wayland client cannot hang a panel from the icon, and its right-click menu
reaches the host as the item's D-Bus menu, for the host to draw."""
import os
import re
import time

import dbus

import wayland_desktop
from harness import wait_until
from wayland_desktop import LUMORA_APP_ID

FAKE_WATCHER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fake_watcher.py")
ITEM = "org.kde.StatusNotifierItem"
DBUSMENU = "com.canonical.dbusmenu"
LATE_S = 3  # how late the tray's panel comes


class WaylandTray(wayland_desktop.SwayTest):
    def registered_item(self, desktop, watcher="fake-watcher"):
        """(bus name, object path) of the first item the watcher logging to `watcher` took, or None."""
        with open(desktop.log(watcher)) as f:
            lines = [line.split() for line in f.read().splitlines() if line != "ready"]
        return tuple(lines[0]) if lines else None

    def test_lumora_registers_an_item_that_carries_the_percentage_and_opens_the_dashboard(self):
        with self.scene() as desktop:
            desktop.spawn(["/usr/bin/python3", FAKE_WATCHER], "fake-watcher")
            wait_until("the watcher on the bus", lambda: desktop.bus_has("org.kde.StatusNotifierWatcher"))
            lumora = desktop.launch(desktop.home())
            name, path = wait_until("Lumora's item to register", lambda: self.registered_item(desktop))
            bus = dbus.bus.BusConnection(desktop.bus)
            item = bus.get_object(name, path)
            daemon = bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus")
            self.assertEqual(daemon.GetConnectionUnixProcessID(name, dbus_interface="org.freedesktop.DBus"), lumora.pid)

            properties = item.GetAll(ITEM, dbus_interface=dbus.PROPERTIES_IFACE)
            self.assertEqual(properties["Title"], "Lumora")
            self.assertEqual(properties["Status"], "Active")
            self.assertTrue(properties["IconPixmap"] or properties["IconName"])
            tooltip_title = properties["ToolTip"][2]
            self.assertRegex(tooltip_title, r"^Lumora — \d+% memory used$")

            menu = bus.get_object(name, properties["Menu"])
            entries = {}  # label: id, of the menu's top level
            for entry_id, entry, _ in menu.GetLayout(0, 1, [], dbus_interface=DBUSMENU)[1][2]:
                if entry.get("type") != "separator":
                    entries[str(entry["label"]).replace("_", "")] = entry_id
            self.assertIn("Open Lumora", entries)
            self.assertIn("Quit Lumora", entries)

            # With a tray, closing the window keeps Lumora in the tray; the icon and
            # its menu bring it back.
            for bring_back in (lambda: item.Activate(0, 0, dbus_interface=ITEM),
                               lambda: menu.Event(entries["Open Lumora"], "clicked", dbus.Int32(0, variant_level=1),
                                                  dbus.UInt32(0), dbus_interface=DBUSMENU)):
                wait_until("Lumora's window", lambda: desktop.toplevel_of(lumora.pid, LUMORA_APP_ID))
                desktop.sway("command", "[app_id=%s] kill" % re.escape(LUMORA_APP_ID))
                wait_until("the window to close", lambda: not desktop.toplevel_of(lumora.pid, LUMORA_APP_ID))
                bring_back()
                window = wait_until("the dashboard", lambda: desktop.toplevel_of(lumora.pid, LUMORA_APP_ID))
                self.assertEqual(window["name"], "Lumora")
            desktop.screenshot("opened")

            # Lumora leaves the bus before it could answer.
            menu.Event(entries["Quit Lumora"], "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0),
                       dbus_interface=DBUSMENU, ignore_reply=True)
            self.assertEqual(lumora.wait(), 0)
            self.assertEqual(lumora.output(), "")

    def menu_items(self, menu):
        """The menu's items as {label: (id, properties)}, read as a tray host reads them."""
        _, (_, _, children) = menu.GetLayout(0, -1, dbus.Array([], signature="s"), dbus_interface=DBUSMENU)
        return {str(props.get("label", "")): (int(item_id), props)
                for item_id, props, _ in children if props.get("type") != "separator"}

    def test_the_right_click_menu_reaches_the_host_over_dbusmenu(self):
        with self.scene() as desktop:
            desktop.spawn(["/usr/bin/python3", FAKE_WATCHER], "menu-watcher")
            wait_until("the watcher on the bus", lambda: desktop.bus_has("org.kde.StatusNotifierWatcher"))
            home = desktop.home()
            lumora = desktop.launch(home)
            name, path = wait_until("Lumora's item to register", lambda: self.registered_item(desktop, "menu-watcher"))
            bus = dbus.bus.BusConnection(desktop.bus)
            menu_path = bus.get_object(name, path).Get(ITEM, "Menu", dbus_interface=dbus.PROPERTIES_IFACE)
            menu = bus.get_object(name, menu_path)
            menu.AboutToShow(0, dbus_interface=DBUSMENU)
            items = self.menu_items(menu)
            self.assertEqual(list(items), ["Open Lumora", "Start at Login", "Warn When Memory Runs Low", "About Lumora",
                                           "Quit Lumora"])
            for label in ("Start at Login", "Warn When Memory Runs Low"):
                self.assertEqual(items[label][1].get("toggle-type"), "checkmark", label)
            self.assertEqual(items["Start at Login"][1].get("toggle-state"), 0)
            self.assertEqual(items["Warn When Memory Runs Low"][1].get("toggle-state"), 1)

            # Chosen in the host's menu, "Start at Login" writes the autostart entry.
            entry = os.path.join(home.config, "autostart", LUMORA_APP_ID + ".desktop")
            menu.Event(items["Start at Login"][0], "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0),
                       dbus_interface=DBUSMENU)
            wait_until("the autostart entry", lambda: os.path.exists(entry))
            menu.AboutToShow(0, dbus_interface=DBUSMENU)
            wait_until("the mark on Start at Login",
                       lambda: self.menu_items(menu)["Start at Login"][1].get("toggle-state") == 1)

            # Lumora may be gone before it could answer: as a host does, ask for no reply.
            menu.Event(items["Quit Lumora"][0], "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0),
                       dbus_interface=DBUSMENU, ignore_reply=True)
            bus.flush()
            self.assertEqual(lumora.wait(), 0)
            self.assertEqual(lumora.output(), "")

    def test_a_tray_that_comes_after_lumora_gets_its_icon_and_keeps_it_across_restarts(self):
        """At login the panel holding the tray may start after Lumora (waybar 3 s
        late on sway); its watcher may also restart."""
        with self.scene() as desktop:
            lumora = desktop.launch(desktop.home(), args=["--background"])
            wait_until("Lumora on the bus", lambda: desktop.bus_has(LUMORA_APP_ID))
            time.sleep(LATE_S)
            first = desktop.spawn(["/usr/bin/python3", FAKE_WATCHER], "late-watcher")
            name, _ = wait_until("Lumora's item to register", lambda: self.registered_item(desktop, "late-watcher"))
            bus = dbus.bus.BusConnection(desktop.bus)
            daemon = bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus")
            self.assertEqual(daemon.GetConnectionUnixProcessID(name, dbus_interface="org.freedesktop.DBus"), lumora.pid)

            first.stop()
            wait_until("the watcher to leave the bus", lambda: not desktop.bus_has("org.kde.StatusNotifierWatcher"))
            desktop.spawn(["/usr/bin/python3", FAKE_WATCHER], "restarted-watcher")
            wait_until("Lumora's item to register again",
                       lambda: self.registered_item(desktop, "restarted-watcher"))
            # Started in the background into a tray: no window.
            self.assertIsNone(desktop.toplevel_of(lumora.pid, LUMORA_APP_ID))
            self.assertEqual(lumora.output(), "")


if __name__ == "__main__":
    wayland_desktop.main()
