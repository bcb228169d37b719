#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The tray icon's right-click menu: "Start at Login" writes the user's autostart
entry, and choosing it again removes the entry; its mark follows the file that is
there. Lumora started through that entry comes up in the tray with no window.

Qt leaves popup menus out of the accessibility tree, so the menu is found as an X
window and worked with the keyboard, as a user may."""
import os
import subprocess
import time
import unittest

import harness
from harness import wait_until

APP_ID = "io.github.lumora.Lumora"
# The tray menu's items, top to bottom.
MENU = ("Open Lumora", "Start at Login", "Warn When Memory Runs Low", "About Lumora", "Quit Lumora")


# Logs each walk of the processes, as "lumora.apps: N owners: …", and nothing else.
WALKS_LOGGED = {"QT_LOGGING_RULES": "lumora.apps.debug=true", "QT_MESSAGE_PATTERN": "%{category}: %{message}"}
WALK_PERIOD_S = 4


def walks_logged(log):
    return sum(1 for line in harness.read_text(log).splitlines()
               if line.startswith("lumora.apps: ") and " owners: " in line)


def unlogged_output(log):
    """What Lumora printed besides its lumora.apps log."""
    return "".join(line for line in harness.read_text(log).splitlines(keepends=True)
                   if not line.startswith("lumora.apps: "))


def autostart_file(home):
    return os.path.join(home.config, "autostart", APP_ID + ".desktop")


def write_entry(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


class TrayMenu(harness.DesktopTest):
    def open_menu(self, desktop, pid):
        """Right-clicks Lumora's tray icon; returns its menu's window once it shows."""
        icon = wait_until("Lumora's icon in the tray", lambda: desktop.tray_icons(pid))[0]
        x, y, width, height = desktop.geometry(icon)
        desktop.click_at(x + width // 2, y + height // 2, button=3)
        return wait_until("the tray menu", lambda: desktop.popup_menu(pid))

    def choose(self, desktop, pid, name, shot=None):
        """Opens the menu and chooses its item `name` with the keyboard."""
        menu = self.open_menu(desktop, pid)
        desktop.key(*["Down"] * (MENU.index(name) + 1))
        if shot:
            desktop.window_shot(menu, os.path.join(desktop.artifacts, "%s-%s.png" % (desktop.scene_name, shot)))
        desktop.key("Return")
        wait_until("the menu to close", lambda: not desktop.popup_menu(pid))

    def test_start_at_login_writes_the_entry_that_starts_lumora_in_the_tray(self):
        with self.scene() as desktop:
            home = desktop.home()
            entry = autostart_file(home)
            lumora = desktop.launch(home)
            wait_until("the main window", lambda: desktop.main_window(lumora.pid))

            self.choose(desktop, lumora.pid, "Start at Login", shot="unchecked")
            wait_until("the autostart entry", lambda: os.path.exists(entry))
            validation = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True,
                                        timeout=harness.DEADLINE_S)
            self.assertEqual(validation.returncode, 0, validation.stdout + validation.stderr)
            self.assertNotIn("error:", validation.stdout)
            with open(entry) as f:
                self.assertIn("\nExec=%s --background\n" % os.path.realpath(harness.LUMORA_BIN), f.read())
            self.choose(desktop, lumora.pid, "Quit Lumora", shot="checked")
            self.assertEqual(lumora.wait(), 0)
            self.assertEqual(lumora.output(), "")

            # At login: started through the entry, in the tray and without a window.
            # Each walk of the processes says so in the log.
            started = desktop.launch_entry(home, entry, name="login", env=WALKS_LOGGED)
            wait_until("the tray icon of Lumora started at login", lambda: desktop.tray_icons(started.pid))
            wait_until("its accessible application", lambda: desktop.accessible_app(started.pid))
            desktop.screenshot("started-at-login")
            self.assertIsNone(desktop.main_window(started.pid))
            self.assertIsNone(desktop.showing_frame(started.pid, "Lumora"))
            # No window has opened, so no QML engine exists: none of its heap is mapped.
            maps = "/proc/%d/maps" % started.pid
            self.assertNotIn("JSGCHeap", harness.read_text(maps))
            # Nor does anything show the application list, so no walk has run, over
            # more than one walk's period (4 s).
            time.sleep(WALK_PERIOD_S + 1)
            self.assertEqual(walks_logged(desktop.log("login")), 0)

            # Choosing it again, now checked, removes the entry; "Open Lumora" opens the window.
            self.choose(desktop, started.pid, "Start at Login")
            wait_until("the autostart entry to go", lambda: not os.path.exists(entry))
            self.choose(desktop, started.pid, "Open Lumora")
            wait_until("the main window open and in front", lambda: desktop.active_main_window(started.pid))
            self.assertIn("JSGCHeap", harness.read_text(maps))
            wait_until("a walk for the window's application list", lambda: walks_logged(desktop.log("login")))
            self.assertEqual(unlogged_output(desktop.log("login")), "")

    def test_the_mark_follows_the_file(self):
        """An entry written or removed behind Lumora's back shows in the mark, so the
        item then does the opposite."""
        with self.scene() as desktop:
            home = desktop.home()
            entry = autostart_file(home)
            lumora = desktop.launch(home)
            wait_until("the main window", lambda: desktop.main_window(lumora.pid))

            write_entry(entry, "[Desktop Entry]\nType=Application\nName=Lumora\nExec=lumora\n")
            self.choose(desktop, lumora.pid, "Start at Login")
            wait_until("the entry to go", lambda: not os.path.exists(entry))

            write_entry(entry, "[Desktop Entry]\nType=Application\nName=Lumora\nExec=lumora\nHidden=true\n")
            self.choose(desktop, lumora.pid, "Start at Login")
            wait_until("Lumora's entry in place of the hidden one",
                       lambda: "--background" in harness.read_text(entry))
            self.assertEqual(lumora.output(), "")

    def test_the_warning_switch_is_kept_across_restarts(self):
        """"Warn When Memory Runs Low" is on by default; switched off, it stays off in
        the settings a later Lumora reads and saves again."""
        with self.scene() as desktop:
            home = desktop.home()
            lumora = desktop.launch(home)
            wait_until("the main window", lambda: desktop.main_window(lumora.pid))
            self.choose(desktop, lumora.pid, "Warn When Memory Runs Low", shot="warning-on")
            self.choose(desktop, lumora.pid, "Quit Lumora")
            self.assertEqual(lumora.wait(), 0)
            self.assertIn("warnWhenMemoryRunsLow=false", harness.read_text(home.settings_file))

            again = desktop.launch(home, name="again")
            wait_until("the main window", lambda: desktop.main_window(again.pid))
            self.choose(desktop, again.pid, "Warn When Memory Runs Low", shot="warning-off")
            self.choose(desktop, again.pid, "Quit Lumora")
            self.assertEqual(again.wait(), 0)
            self.assertIn("warnWhenMemoryRunsLow=true", harness.read_text(home.settings_file))
            self.assertEqual(lumora.output() + again.output(), "")


if __name__ == "__main__":
    unittest.main()
