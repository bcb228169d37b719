#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A stand-in for the user's service manager (systemd --user) on the session bus:
owns org.freedesktop.systemd1 and answers Subscribe. The test calls its
EndForLackOfMemory(unit) (interface org.lumora.Test, on the manager's path) with
a unit's name ("app-gnome-org.example.Web-4242.scope"); it then sends that unit's
PropertiesChanged with Result "oom-kill", as systemd does when it ended the unit
for lack of memory. Prints "ready" once it owns its name."""
import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "org.freedesktop.systemd1"
MANAGER = "org.freedesktop.systemd1.Manager"
TEST = "org.lumora.Test"


def unit_path(unit):
    """The unit's object path: every byte outside [A-Za-z0-9] as _ and two hex digits."""
    return "/org/freedesktop/systemd1/unit/" + "".join(
        c if c.isascii() and c.isalnum() else "_%02x" % ord(c) for c in unit)


class Unit(dbus.service.Object):
    def __init__(self, bus, unit):
        super().__init__(bus, unit_path(unit))
        self.interface = "org.freedesktop.systemd1." + ("Scope" if unit.endswith(".scope") else "Service")

    @dbus.service.signal(dbus.PROPERTIES_IFACE, signature="sa{sv}as")
    def PropertiesChanged(self, interface, changed, invalidated):
        pass


class Manager(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/org/freedesktop/systemd1")
        self.bus = bus
        self.units = []

    @dbus.service.method(MANAGER)
    def Subscribe(self):
        pass

    @dbus.service.method(TEST, in_signature="s")
    def EndForLackOfMemory(self, name):
        unit = Unit(self.bus, str(name))
        self.units.append(unit)
        unit.PropertiesChanged(unit.interface, {"Result": "oom-kill"}, dbus.Array([], signature="s"))


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    manager = Manager(bus)
    name = dbus.service.BusName(NAME, bus, do_not_queue=True)
    print("ready", flush=True)
    GLib.MainLoop().run()
    del manager, name


if __name__ == "__main__":
    main()
