#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Two Lumoras on one home, each on a desktop and session bus of its own (a remote
desktop beside a local login): what one stores, the other's saves never undo.

Lumora B runs on a second desktop and is worked there with the keyboard through its
tray menu (AT-SPI stays with the first desktop's bus). Lumora A runs a clean-up
inside a memory cgroup with a low limit, so that its demand stops after a chunk or
two: a clean-up record without putting the machine under pressure."""
import os
import unittest

import harness
from harness import wait_until

# The tray menu's items, top to bottom.
MENU = ("Open Lumora", "Start at Login", "Warn When Memory Runs Low", "Quit")
CGROUP_LIMIT_MIB = 768


def own_cgroup(controller):
    """This process's path in the cgroup v1 hierarchy of `controller`, or in the
    cgroup2 hierarchy when `controller` is None."""
    with open("/proc/self/cgroup") as f:
        for line in f:
            _, controllers, path = line.rstrip("\n").split(":", 2)
            if (controllers == "") if controller is None else controller in controllers.split(","):
                return path
    return None


def memory_cgroup_folders():
    """Where a memory cgroup below this process's own could be made: (folder, limit file),
    cgroup2 first."""
    found = []
    with open("/proc/self/mountinfo") as f:
        for line in f:
            fields = line.split()
            dash = fields.index("-")
            kind, options = fields[dash + 1], fields[dash + 3].split(",")
            mount_root, mount_point = fields[3], fields[4]
            if kind == "cgroup2":
                found.append((mount_point, mount_root, own_cgroup(None), "memory.max"))
            elif kind == "cgroup" and "memory" in options:
                found.append((mount_point, mount_root, own_cgroup("memory"), "memory.limit_in_bytes"))
    folders = []
    for mount_point, mount_root, path, limit in found:
        if path is not None and path.startswith(mount_root):
            folders.append((os.path.join(mount_point, path[len(mount_root):].lstrip("/")), limit))
    folders.sort(key=lambda f: f[1] != "memory.max")
    return folders


def limit_memory(pid, mebibytes):
    """Moves `pid` into a new memory cgroup limited to `mebibytes`; returns the folder
    made, or None where this machine allows none."""
    for parent, limit in memory_cgroup_folders():
        folder = os.path.join(parent, "lumora-e2e-%d" % pid)
        try:
            os.mkdir(folder)
            with open(os.path.join(folder, limit), "w") as f:
                f.write(str(mebibytes << 20))
            with open(os.path.join(folder, "cgroup.procs"), "w") as f:
                f.write(str(pid))
            return folder
        except OSError:
            if os.path.isdir(folder):
                os.rmdir(folder)
    return None


class SharedHome(harness.DesktopTest):
    def second_desktop(self):
        """Another desktop and session bus; the test process stays on the first."""
        saved = {k: os.environ.get(k) for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS")}
        second = harness.Desktop("sharedhome-second")
        try:
            second.start()
        finally:
            for key, value in saved.items():
                os.environ[key] = value
        return second

    def choose(self, desktop, pid, name):
        """Opens Lumora's tray menu on `desktop` and chooses `name` with the keyboard."""
        icon = wait_until("Lumora's icon in the tray", lambda: desktop.tray_icons(pid))[0]
        x, y, width, height = desktop.geometry(icon)
        desktop.click_at(x + width // 2, y + height // 2, button=3)
        wait_until("the tray menu", lambda: desktop.popup_menu(pid))
        desktop.key(*["Down"] * (MENU.index(name) + 1) + ["Return"])
        wait_until("the menu to close", lambda: not desktop.popup_menu(pid))

    def test_a_save_of_one_session_keeps_the_clean_up_of_the_other(self):
        with self.scene() as desktop:
            home = desktop.home()
            # Both start with one clean-up, so both hold the list in memory.
            home.store_json("cleanups", [{"date": harness.seconds_since_2001() - 3600, "freed": 1 << 20}])
            second = self.second_desktop()
            a = cgroup = None
            try:
                b = second.launch(home, name="lumora-b")
                wait_until("B's first minute stored", lambda: home.stored_json("minutes"))
                wait_until("B's icon in its tray", lambda: second.tray_icons(b.pid))

                a = desktop.launch(home, name="lumora-a")
                wait_until("A's window", lambda: desktop.main_window(a.pid))
                cgroup = limit_memory(a.pid, CGROUP_LIMIT_MIB)
                if cgroup is None:
                    self.skipTest("no memory cgroup can be made here to keep the clean-up small")
                icon = wait_until("A's icon in the tray", lambda: desktop.tray_icons(a.pid))[0]
                desktop.click(icon)
                button = wait_until('the button "Free Up Memory"',
                                    lambda: desktop.panel_button(a.pid, "Free Up Memory"))
                desktop.click_accessible(button)
                cleanups = wait_until("A's clean-up stored", lambda: len(home.stored_json("cleanups")) == 2
                                      and home.stored_json("cleanups"))

                # B never read that record. Its next save, of a switch, must keep it.
                self.choose(second, b.pid, "Warn When Memory Runs Low")
                wait_until("B's switch stored",
                           lambda: "warnWhenMemoryRunsLow=false" in harness.read_text(home.settings_file))
                self.assertEqual(home.stored_json("cleanups"), cleanups)
                minutes = home.stored_json("minutes")
                self.assertTrue(minutes, "the minutes went with B's save")
                desktop.screenshot("a-after-b-saved")
                self.assertEqual(a.output() + b.output(), "")
            finally:
                second.stop()
                if a is not None:
                    a.stop()
                if cgroup is not None:
                    wait_until("the cgroup to empty", lambda: not harness.read_text(
                        os.path.join(cgroup, "cgroup.procs")).strip())
                    os.rmdir(cgroup)


if __name__ == "__main__":
    unittest.main()
