# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Headless GNOME Shell for the end-to-end tests: stock GNOME, with no tray. The
shell runs on a virtual monitor without XWayland, in a D-Bus session of its own
with the AT-SPI bus, as an unprivileged throw-away user (see wayland_desktop).

A stand-in notification server takes org.freedesktop.Notifications before the
shell starts, so Lumora's notifications reach the test instead of the shell.
Keys are typed through mutter's remote desktop interface and the screen is
taken through the shell's screenshot interface, under the bus name the shell
allows to take screenshots (GNOME Screenshot's)."""
import json
import os
import shutil
import time
import subprocess
import unittest

import dbus

import harness
import wayland_desktop
from harness import DEADLINE_S, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
FAKE_NOTIFICATIONS = os.path.join(HERE, "fake_notifications.py")
LUMORA_APP_ID = wayland_desktop.LUMORA_APP_ID
REMOTE_DESKTOP = "org.gnome.Mutter.RemoteDesktop"
KEYSYMS = {"Alt_L": 0xffe9, "F4": 0xffc1, "Escape": 0xff1b, "Return": 0xff0d, "Down": 0xff54}


class GnomeDesktop(wayland_desktop.SwayDesktop):
    """GNOME Shell on a virtual monitor, its session bus and the AT-SPI bus, and
    the stand-in notification server. Use as a context manager."""

    def __init__(self, name, color_scheme="default"):
        super().__init__(name)
        self.color_scheme = color_scheme
        self.notifications = None
        self.keyboard = None

    def env(self):
        env = super().env()
        env["XDG_CURRENT_DESKTOP"] = "GNOME"
        return env

    def start(self):
        self.start_session()
        self.notifications = os.path.join(self.tmp, "notifications.jsonl")
        self.spawn(["/usr/bin/python3", FAKE_NOTIFICATIONS, self.notifications], "notifications")
        wait_until("the notification server", lambda: "ready" in harness.read_text(self.log("notifications")))
        self.gsettings("org.gnome.desktop.interface", "color-scheme", self.color_scheme)
        # The shell asks logind and other system services on the system bus, and
        # gives up where it cannot connect to one: an empty bus of its own stands in.
        system_bus = self.answer(["dbus-daemon", "--session", "--nofork", "--print-address={fd}"], "system-bus")
        self.spawn(["gnome-shell", "--headless", "--wayland", "--no-x11", "--virtual-monitor", "1280x800"],
                   "gnome-shell", extra_env={"XDG_SESSION_TYPE": "wayland", "DBUS_SYSTEM_BUS_ADDRESS": system_bus})
        self.wayland = wait_until("the shell's Wayland socket", lambda: self.runtime_socket("wayland-"))
        # The shell offers its screenshots last, once its start-up is over.
        wait_until("the shell started up", lambda: self.bus_has("org.gnome.Shell.Screenshot"))
        os.environ.update(self.env())
        # The shell starts in its overview, as at login; Escape leaves it for the desktop.
        wait_until("the overview to close", self.leave_overview, interval=1)

    def leave_overview(self):
        """True once the overview is closed; presses Escape while it is open."""
        if not self.overview_active():
            return True
        self.key("Escape")
        return False

    def overview_active(self):
        shell = dbus.bus.BusConnection(self.bus).get_object("org.gnome.Shell", "/org/gnome/Shell")
        return bool(shell.Get("org.gnome.Shell", "OverviewActive", dbus_interface=dbus.PROPERTIES_IFACE))

    def gsettings(self, schema, key, value):
        subprocess.run(["gsettings", "set", schema, key, value], env=dict(os.environ, **self.env()),
                       check=True, timeout=DEADLINE_S)

    def key(self, *keys):
        """Types `keys` (X keysym names, "Alt_L+F4" for a chord) through mutter."""
        if self.keyboard is None:
            connection = dbus.bus.BusConnection(self.bus)
            manager = connection.get_object(REMOTE_DESKTOP, "/org/gnome/Mutter/RemoteDesktop")
            path = manager.CreateSession(dbus_interface=REMOTE_DESKTOP)
            self.keyboard = connection.get_object(REMOTE_DESKTOP, path)
            self.keyboard.Start(dbus_interface=REMOTE_DESKTOP + ".Session")
        for chord in keys:
            names = chord.split("+")
            for name in names:
                self.keyboard.NotifyKeyboardKeysym(dbus.UInt32(KEYSYMS[name]), True,
                                                   dbus_interface=REMOTE_DESKTOP + ".Session")
            for name in reversed(names):
                self.keyboard.NotifyKeyboardKeysym(dbus.UInt32(KEYSYMS[name]), False,
                                                   dbus_interface=REMOTE_DESKTOP + ".Session")

    def screenshot(self, label):
        time.sleep(harness.SETTLE_S)
        self.shots += 1
        path = os.path.join(self.artifacts, "%02d-%s-%s.png" % (self.shots, self.scene_name, label))
        connection = dbus.bus.BusConnection(self.bus)
        # The shell takes screenshots only for the programs it knows by their bus names.
        connection.request_name("org.gnome.Screenshot", dbus.bus.NAME_FLAG_DO_NOT_QUEUE)
        try:
            shell = connection.get_object("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot")
            done, _ = shell.Screenshot(False, False, path, dbus_interface="org.gnome.Shell.Screenshot")
        finally:
            connection.release_name("org.gnome.Screenshot")
            connection.close()
        return path if done else None

    def notices(self):
        """The notifications the stand-in server took so far, as dicts."""
        try:
            with open(self.notifications) as f:
                return [json.loads(line) for line in f if line.strip()]
        except FileNotFoundError:
            return []


class GnomeTest(unittest.TestCase):
    """A test file's tests, sharing one GnomeDesktop."""

    color_scheme = "default"

    @classmethod
    def setUpClass(cls):
        for program in ("gnome-shell", "gsettings", "dbus-daemon", "gio"):
            if shutil.which(program) is None:
                raise unittest.SkipTest("%s is not installed" % program)
        cls.desktop = GnomeDesktop(cls.__name__.lower(), cls.color_scheme).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.desktop.stop()

    def scene(self):
        return self.desktop.scene(self._testMethodName.removeprefix("test_"))
