#!/usr/bin/python3
"""Lumora's tray icon on Wayland is a StatusNotifierItem: it registers with the
session's org.kde.StatusNotifierWatcher (here a stand-in), its tooltip carries
the percentage of memory in use, and activating it opens the dashboard, because
a Wayland client cannot hang a panel from the icon."""
import os
import re

import dbus

import wayland_desktop
from harness import wait_until
from wayland_desktop import LUMORA_APP_ID

FAKE_WATCHER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fake_watcher.py")
ITEM = "org.kde.StatusNotifierItem"


class WaylandTray(wayland_desktop.SwayTest):
    def registered_item(self, desktop):
        """(bus name, object path) of the first item the watcher took, or None."""
        with open(desktop.log("fake-watcher")) as f:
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

            # With a tray, closing the window keeps Lumora in the tray; the icon brings it back.
            wait_until("Lumora's window", lambda: desktop.toplevel_of(lumora.pid, LUMORA_APP_ID))
            desktop.sway("command", "[app_id=%s] kill" % re.escape(LUMORA_APP_ID))
            wait_until("the window to close", lambda: not desktop.toplevel_of(lumora.pid, LUMORA_APP_ID))
            item.Activate(0, 0, dbus_interface=ITEM)
            window = wait_until("the dashboard", lambda: desktop.toplevel_of(lumora.pid, LUMORA_APP_ID))
            self.assertEqual(window["name"], "Lumora")
            desktop.screenshot("activated")
            self.assertEqual(lumora.output(), "")


if __name__ == "__main__":
    wayland_desktop.main()
