#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A stand-in for the XDG desktop portal's settings on the session bus, saying
only what the desktop's colour scheme is.

Usage: fake_portal.py [--slow SECONDS] VALUE [VALUE...]
Starts saying the first value (0 no preference, 1 dark, 2 light); each SIGUSR1
moves to the next value and announces it with SettingChanged, as a portal does
when the user switches. With --slow, Read answers only after SECONDS, as a portal
that the bus starts on demand at login can. Prints "ready" once it owns its name."""
import argparse
import signal

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
SETTINGS = "org.freedesktop.portal.Settings"
APPEARANCE = "org.freedesktop.appearance"


class Settings(dbus.service.Object):
    def __init__(self, bus, values, slow_s):
        super().__init__(bus, PATH)
        self.values = values
        self.slow_ms = int(slow_s * 1000)

    def scheme(self, variant_level=0):
        return dbus.UInt32(self.values[0], variant_level=variant_level)

    @dbus.service.method(SETTINGS, in_signature="ss", out_signature="v", async_callbacks=("reply", "error"))
    def Read(self, namespace, key, reply, error):
        # Read answers with the value wrapped in one more variant than ReadOne.
        try:
            self.check(namespace, key)
        except dbus.exceptions.DBusException as e:
            error(e)
            return
        value = self.scheme(variant_level=2)

        def answer():
            reply(value)
            return GLib.SOURCE_REMOVE
        GLib.timeout_add(self.slow_ms, answer)

    @dbus.service.method(SETTINGS, in_signature="ss", out_signature="v")
    def ReadOne(self, namespace, key):
        self.check(namespace, key)
        return self.scheme()

    @dbus.service.method(SETTINGS, in_signature="as", out_signature="a{sa{sv}}")
    def ReadAll(self, namespaces):
        return {APPEARANCE: {"color-scheme": self.scheme()}}

    @dbus.service.signal(SETTINGS, signature="ssv")
    def SettingChanged(self, namespace, key, value):
        pass

    def check(self, namespace, key):
        if (namespace, key) != (APPEARANCE, "color-scheme"):
            raise dbus.exceptions.DBusException("Requested setting not found",
                                                name="org.freedesktop.portal.Error.NotFound")

    def next(self):
        if len(self.values) > 1:
            self.values.pop(0)
        self.SettingChanged(APPEARANCE, "color-scheme", self.scheme())
        return GLib.SOURCE_CONTINUE


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    parser = argparse.ArgumentParser()
    parser.add_argument("--slow", type=float, default=0)
    parser.add_argument("values", type=int, nargs="+")
    args = parser.parse_args()
    settings = Settings(bus, args.values, args.slow)
    name = dbus.service.BusName(NAME, bus, do_not_queue=True)  # noqa: F841 (held while running)
    loop = GLib.MainLoop()
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, settings.next)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, loop.quit)
    print("ready", flush=True)
    loop.run()


if __name__ == "__main__":
    main()
