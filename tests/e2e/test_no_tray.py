#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Without a tray the main window is the way in. Its menu button holds what the
tray's menu holds. Closing the window leaves Lumora watching memory in the
background while "Warn When Memory Runs Low" is on, and says so the first time;
with the switch off, closing it quits. Launching Lumora again brings the window
back. Started in the background, as at login, Lumora waits a little for a tray
that comes up after it, and then watches without a window."""
import os
import subprocess
import time
import unittest

import dbus

import harness
from harness import wait_until
from test_notifications import FAKE_NOTIFICATIONS, HOG_ENTRY, notifications, read

APP_ID = "io.github.lumora.Lumora"
WARNINGS_OFF = "[General]\nwarnWhenMemoryRunsLow=false\n"
TRAY_WAIT_S = 10  # how long a start in the background waits for a tray
WATCHING = "Lumora is still watching memory"
FAKE_USER_MANAGER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fake_user_manager.py")


def autostart_file(home):
    return os.path.join(home.config, "autostart", APP_ID + ".desktop")


def checked(accessible):
    return accessible.getState().contains(harness.atspi().STATE_CHECKED)


def about_box(desktop, pid):
    return next((w for w in desktop.accessible_windows(pid) if w.name == "About Lumora" and harness.showing(w)), None)


def names_within(root):
    """The accessible names of `root` and everything in it."""
    names = [root.name or ""]
    for child in root:
        if child is not None:
            names += names_within(child)
    return names


def invoke_action(desktop, notification_id, key):
    """Picks the action `key` on a notification, as the desktop's notification server says it."""
    subprocess.run(["dbus-send", "--session", "--type=signal", "/org/freedesktop/Notifications",
                    "org.freedesktop.Notifications.ActionInvoked", "uint32:%d" % notification_id, "string:" + key],
                   env=dict(os.environ, **desktop.env()), check=True, timeout=harness.DEADLINE_S)


class NoTray(harness.DesktopTest):
    tray = False

    def notification_server(self, desktop):
        log = os.path.join(desktop.tmp, "notifications-%s.jsonl" % desktop.scene_name)
        desktop.spawn(["/usr/bin/python3", FAKE_NOTIFICATIONS, log], "notifications-" + desktop.scene_name)
        wait_until("the notification server",
                   lambda: "ready" in read(desktop.log("notifications-" + desktop.scene_name)))
        return log

    def test_the_menu_button_holds_lumora_s_own_menu(self):
        with self.scene() as desktop:
            home = desktop.home()
            entry = autostart_file(home)
            lumora = desktop.launch(home)
            wait_until("the main window", lambda: desktop.main_window(lumora.pid))

            # "Start at Login" writes the entry that starts Lumora in the background,
            # and its mark follows the file, whoever writes or removes it.
            self.assertFalse(checked(desktop.main_menu_item(lumora.pid, "Start at Login")))
            desktop.screenshot("menu")
            desktop.choose_in_main_menu(lumora.pid, "Start at Login")
            wait_until("the autostart entry", lambda: os.path.exists(entry))
            self.assertIn("--background", harness.read_text(entry))
            self.assertTrue(checked(desktop.main_menu_item(lumora.pid, "Start at Login")))
            desktop.close_main_menu(lumora.pid)
            os.remove(entry)
            self.assertFalse(checked(desktop.main_menu_item(lumora.pid, "Start at Login")))
            desktop.close_main_menu(lumora.pid)

            # "Warn When Memory Runs Low" is on by default, and stored when switched.
            self.assertTrue(checked(desktop.main_menu_item(lumora.pid, "Warn When Memory Runs Low")))
            desktop.choose_in_main_menu(lumora.pid, "Warn When Memory Runs Low")
            wait_until("the switch stored off",
                       lambda: "warnWhenMemoryRunsLow=false" in harness.read_text(home.settings_file))
            self.assertFalse(checked(desktop.main_menu_item(lumora.pid, "Warn When Memory Runs Low")))
            desktop.close_main_menu(lumora.pid)

            # "About Lumora" names the version, the licence and the web address.
            desktop.choose_in_main_menu(lumora.pid, "About Lumora")
            about = wait_until("the About box", lambda: about_box(desktop, lumora.pid))
            shown = " ".join(names_within(about))
            self.assertIn("GPL-3.0-or-later", shown)
            self.assertIn("https://github.com/lumora/lumora", shown)
            desktop.screenshot("about")
            desktop.press(desktop.find_accessible(about, "Close", "push button"))
            wait_until("the About box to close", lambda: about_box(desktop, lumora.pid) is None)

            desktop.press_ending(desktop.main_menu_item(lumora.pid, "Quit Lumora"))
            self.assertEqual(lumora.wait(), 0)
            self.assertEqual(lumora.output(), "")

    def test_closing_the_window_keeps_lumora_watching_and_says_so_once(self):
        with self.scene() as desktop:
            log = self.notification_server(desktop)
            home = desktop.home()
            lumora = desktop.launch(home)
            desktop.close_window(wait_until("the main window", lambda: desktop.main_window(lumora.pid)))
            shown = wait_until("the notice that Lumora keeps watching", lambda: notifications(log))
            self.assertEqual([n["summary"] for n in shown], [WATCHING])
            self.assertEqual(shown[0]["actions"], ["quit-lumora", "Quit Lumora"])
            self.assertTrue(lumora.running())
            self.assertIsNone(desktop.main_window(lumora.pid))

            # Launched again, it brings the window back; closed again, it says nothing more.
            again = desktop.launch(home, name="again")
            self.assertEqual(again.wait(), 0)
            desktop.close_window(wait_until("the main window back", lambda: desktop.main_window(lumora.pid)))
            wait_until("the window to close", lambda: desktop.main_window(lumora.pid) is None)
            third = desktop.launch(home, name="third")
            self.assertEqual(third.wait(), 0)
            desktop.close_window(wait_until("the main window back", lambda: desktop.main_window(lumora.pid)))
            self.assertEqual(len(notifications(log)), 1)
            self.assertTrue(lumora.running())

            # The notice's "Quit Lumora" ends it.
            invoke_action(desktop, shown[0]["id"], "quit-lumora")
            self.assertEqual(lumora.wait(), 0)
            self.assertFalse(lumora.group_alive())
            self.assertEqual(lumora.output() + again.output() + third.output(), "")

    def test_closing_the_window_quits_with_the_warnings_off(self):
        with self.scene() as desktop:
            home = desktop.home()
            home.write_settings(WARNINGS_OFF)
            lumora = desktop.launch(home)
            window = wait_until("the main window", lambda: desktop.main_window(lumora.pid))
            desktop.close_window(window)
            self.assertEqual(lumora.wait(), 0)
            self.assertFalse(lumora.group_alive())
            self.assertEqual(lumora.output(), "")

    def test_a_start_in_the_background_with_the_warnings_off_opens_the_window(self):
        """As at login with no tray to start in, and nothing to watch for."""
        with self.scene() as desktop:
            home = desktop.home()
            home.write_settings(WARNINGS_OFF)
            lumora = desktop.launch(home, args=["--background"])
            wait_until("the main window", lambda: desktop.main_window(lumora.pid))
            self.assertEqual(lumora.output(), "")

    def test_a_start_in_the_background_watches_without_a_window(self):
        """As at login with no tray: no window opens, and an application that the
        user's service manager ends for lack of memory (as systemd-oomd does) is
        still reported."""
        with self.scene() as desktop:
            log = self.notification_server(desktop)
            desktop.spawn(["/usr/bin/python3", FAKE_USER_MANAGER], "user-manager")
            wait_until("the user manager", lambda: "ready" in read(desktop.log("user-manager")))
            home = desktop.home()
            home.add_application("hog.desktop", HOG_ENTRY)
            lumora = desktop.launch(home, args=["--background"])
            wait_until("its accessible application", lambda: desktop.accessible_app(lumora.pid))
            # Past the wait for a tray.
            time.sleep(TRAY_WAIT_S + 1)
            self.assertIsNone(desktop.main_window(lumora.pid))

            manager = dbus.bus.BusConnection(desktop.bus).get_object("org.freedesktop.systemd1",
                                                                      "/org/freedesktop/systemd1")
            manager.EndForLackOfMemory("app-gnome-hog-4242.scope", dbus_interface="org.lumora.Test")
            shown = wait_until("Lumora's notification", lambda: notifications(log))
            self.assertEqual([n["summary"] for n in shown], ["Linux closed Hog to free memory"])
            self.assertIsNone(desktop.main_window(lumora.pid))
            self.assertEqual(lumora.output(), "")

    def test_a_start_in_the_background_waits_for_a_tray_that_comes_up_late(self):
        """As at login, when the panel holding the tray starts after Lumora."""
        with self.scene() as desktop:
            lumora = desktop.launch(desktop.home(), args=["--background"])
            wait_until("its accessible application", lambda: desktop.accessible_app(lumora.pid))
            desktop.spawn(["trayer", "--edge", "top", "--align", "right", "--widthtype", "request",
                           "--height", "24", "--transparent", "false"], "late-trayer")
            wait_until("Lumora's icon in the tray", lambda: desktop.tray_icons(lumora.pid))
            desktop.screenshot("late-tray")
            self.assertIsNone(desktop.main_window(lumora.pid))
            self.assertEqual(lumora.output(), "")


if __name__ == "__main__":
    unittest.main()
