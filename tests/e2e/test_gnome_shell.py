#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Lumora on stock GNOME (headless GNOME Shell), which has no tray: all of Lumora
is reachable from its window's menu button; closing the window leaves a quiet
watcher that says so once; launching Lumora again from its desktop entry brings
the window back; started at login it opens no window. Its window, title bar
included, follows the desktop's light or dark choice."""
import os
import signal
import subprocess
import time

import dbus

import gnome_desktop
import harness
from gnome_desktop import LUMORA_APP_ID
from harness import DEADLINE_S, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
FAKE_PORTAL = os.path.join(HERE, "fake_portal.py")
FAKE_USER_MANAGER = os.path.join(HERE, "fake_user_manager.py")
HOUSEKEEPING = "/usr/libexec/gsd-housekeeping"
BROWSER_ENTRY = "[Desktop Entry]\nType=Application\nName=Web Browser\nExec=true\nIcon=web-browser\n"
TICKS_S = 5  # two of Lumora's readings, and some
DARK, LIGHT = 1, 2
WATCHING = "Lumora is still watching memory"
TRAY_WAIT_S = 10  # how long a start in the background waits for a tray


def checked(accessible):
    return accessible.getState().contains(harness.atspi().STATE_CHECKED)


def about_box(desktop, pid):
    return next((w for w in desktop.accessible_windows(pid) if w.name == "About Lumora" and harness.showing(w)), None)


def active(accessible):
    return accessible is not None and accessible.getState().contains(harness.atspi().STATE_ACTIVE)


class GnomeShell(gnome_desktop.GnomeTest):
    def installed_entry(self, home):
        """Lumora's desktop entry in `home`, as installed where the binary is."""
        with open(os.environ["LUMORA_DESKTOP_ENTRY"]) as f:
            entry = "".join(line.split("=")[0] + "=%s\n" % os.path.realpath(harness.LUMORA_BIN)
                            if line.startswith(("Exec=", "TryExec=")) else line for line in f)
        return home.add_application(LUMORA_APP_ID + ".desktop", entry)

    def gio_launch(self, desktop, home, entry):
        result = subprocess.run(["gio", "launch", entry], env=harness.lumora_env(desktop, home),
                                capture_output=True, text=True, timeout=DEADLINE_S)
        self.assertEqual(result.returncode, 0, result.stderr)

    def window(self, desktop, pid):
        return desktop.showing_frame(pid, "Lumora")

    def quit_from_menu(self, desktop, lumora):
        desktop.press_ending(desktop.main_menu_item(lumora.pid, "Quit Lumora"))

    def close_window(self, desktop, pid):
        # The shell may show its overview, as it does at login; the window is in front once it is left.
        wait_until("the overview to close", desktop.leave_overview, interval=1)
        wait_until("the window in front", lambda: active(self.window(desktop, pid)))
        desktop.key("Alt_L+F4")
        wait_until("the window to close", lambda: self.window(desktop, pid) is None)

    def test_all_of_lumora_from_its_window(self):
        with self.scene() as desktop:
            portal = desktop.spawn(["/usr/bin/python3", FAKE_PORTAL, str(LIGHT), str(DARK)], "portal")
            wait_until("the portal", lambda: "ready" in harness.read_text(desktop.log("portal")))
            home = desktop.home()
            entry = self.installed_entry(home)
            autostart = os.path.join(home.config, "autostart", LUMORA_APP_ID + ".desktop")
            lumora = desktop.launch(home)
            wait_until("the main window", lambda: self.window(desktop, lumora.pid))

            # The menu button holds the tray menu's commands; the marks follow the files.
            # (Each check is made on the menu as it opens; choosing an item closes it.)
            self.assertFalse(checked(desktop.main_menu_item(lumora.pid, "Start at Login")))
            desktop.screenshot("light-menu")
            desktop.choose_in_main_menu(lumora.pid, "Start at Login")
            wait_until("the autostart entry", lambda: os.path.exists(autostart))
            self.assertTrue(checked(desktop.main_menu_item(lumora.pid, "Start at Login")))
            desktop.choose_in_main_menu(lumora.pid, "About Lumora")
            about = wait_until("the About box", lambda: about_box(desktop, lumora.pid))
            desktop.screenshot("light-about")
            desktop.press(desktop.find_accessible(about, "Close", "push button"))
            wait_until("the About box to close", lambda: about_box(desktop, lumora.pid) is None)
            os.remove(autostart)
            self.assertFalse(checked(desktop.main_menu_item(lumora.pid, "Start at Login")))
            self.assertTrue(checked(desktop.main_menu_item(lumora.pid, "Warn When Memory Runs Low")))
            desktop.choose_in_main_menu(lumora.pid, "Warn When Memory Runs Low")
            wait_until("the switch stored off",
                       lambda: "warnWhenMemoryRunsLow=false" in harness.read_text(home.settings_file))
            self.assertFalse(checked(desktop.main_menu_item(lumora.pid, "Warn When Memory Runs Low")))
            desktop.choose_in_main_menu(lumora.pid, "Warn When Memory Runs Low")
            wait_until("the switch stored on",
                       lambda: "warnWhenMemoryRunsLow=true" in harness.read_text(home.settings_file))

            # Dark, the window follows at once, title bar included.
            os.kill(portal.pid, signal.SIGUSR1)
            desktop.screenshot("dark")

            self.quit_from_menu(desktop, lumora)
            self.assertEqual(lumora.wait(), 0)
            self.assertEqual(lumora.output(), "")

    def test_closed_a_quiet_watcher_that_a_second_launch_brings_back(self):
        with self.scene() as desktop:
            home = desktop.home()
            entry = self.installed_entry(home)
            lumora = desktop.launch(home)
            wait_until("the main window", lambda: self.window(desktop, lumora.pid))

            # Closed, the window goes and Lumora keeps watching; it says so once.
            before = len(desktop.notices())
            self.close_window(desktop, lumora.pid)
            shown = wait_until("the notice that Lumora keeps watching", lambda: desktop.notices()[before:])
            self.assertEqual([n["summary"] for n in shown], [WATCHING])
            self.assertEqual(shown[0]["actions"], ["quit-lumora", "Quit Lumora"])
            self.assertTrue(lumora.running())

            # Launched again from its entry, it brings the window back; closed again, nothing more is said.
            self.gio_launch(desktop, home, entry)
            wait_until("the window back", lambda: self.window(desktop, lumora.pid))
            self.close_window(desktop, lumora.pid)
            self.gio_launch(desktop, home, entry)
            wait_until("the window back", lambda: self.window(desktop, lumora.pid))
            self.assertEqual(len(desktop.notices()), before + 1)

            self.quit_from_menu(desktop, lumora)
            self.assertEqual(lumora.wait(), 0)
            self.assertEqual(lumora.output(), "")

    def test_with_the_warnings_off_closing_the_window_quits(self):
        with self.scene() as desktop:
            home = desktop.home()
            home.write_settings("[General]\nwarnWhenMemoryRunsLow=false\ntoldWatchingInBackground=false\n")
            lumora = desktop.launch(home)
            wait_until("the main window", lambda: self.window(desktop, lumora.pid))
            self.close_window(desktop, lumora.pid)
            self.assertEqual(lumora.wait(), 0)
            self.assertEqual(lumora.output(), "")

    def test_a_start_at_login_opens_no_window(self):
        with self.scene() as desktop:
            lumora = desktop.launch(desktop.home(), args=["--background"])
            wait_until("its accessible application", lambda: desktop.accessible_app(lumora.pid))
            time.sleep(TRAY_WAIT_S + 1)  # past the wait for a tray
            self.assertIsNone(self.window(desktop, lumora.pid))
            self.assertTrue(lumora.running())
            self.assertEqual(lumora.output(), "")

    def test_one_notice_per_kill(self):
        """GNOME's settings daemon announces a unit the user's manager ended for lack
        of memory; Lumora then says nothing more about it. Without the daemon, Lumora
        announces it."""
        with self.scene() as desktop:
            home = desktop.home()
            home.add_application("org.example.WebBrowser.desktop", BROWSER_ENTRY)
            desktop.spawn(["/usr/bin/python3", FAKE_USER_MANAGER], "user-manager")
            wait_until("the user manager", lambda: "ready" in harness.read_text(desktop.log("user-manager")))
            housekeeping = desktop.spawn([HOUSEKEEPING], "housekeeping", extra_env=home.env())
            wait_until("GNOME's housekeeping", lambda: desktop.bus_has("org.gnome.SettingsDaemon.Housekeeping"))
            lumora = desktop.launch(home, args=["--background"])
            wait_until("its accessible application", lambda: desktop.accessible_app(lumora.pid))
            manager = dbus.bus.BusConnection(desktop.bus).get_object("org.freedesktop.systemd1",
                                                                      "/org/freedesktop/systemd1")
            before = len(desktop.notices())

            manager.EndForLackOfMemory("app-gnome-org.example.WebBrowser-4242.scope", dbus_interface="org.lumora.Test")
            shown = wait_until("GNOME's notice", lambda: desktop.notices()[before:])
            time.sleep(TICKS_S)  # Lumora hears of the unit within a tick
            self.assertEqual([n["summary"] for n in desktop.notices()[before:]], ["Web Browser Stopped"])
            self.assertEqual(shown[0]["app_name"], "Web Browser")

            housekeeping.stop()
            wait_until("GNOME's housekeeping to go",
                       lambda: not desktop.bus_has("org.gnome.SettingsDaemon.Housekeeping"))
            manager.EndForLackOfMemory("app-gnome-org.example.WebBrowser-4343.scope", dbus_interface="org.lumora.Test")
            wait_until("Lumora's notice", lambda: len(desktop.notices()) > before + 1)
            self.assertEqual([n["summary"] for n in desktop.notices()[before + 1:]],
                             ["Linux closed Web Browser to free memory"])
            self.assertEqual(lumora.output(), "")


if __name__ == "__main__":
    gnome_desktop.wayland_desktop.main()
