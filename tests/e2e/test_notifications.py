#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Lumora speaks up on the desktop's notification service. Here the kernel ends a
running application that ran out of memory in its own small memory cgroup, and
Lumora says so; and programs thrashing inside a small memory
cgroup of their own raise the machine's memory pressure without any alarm."""
import json
import os
import signal
import time
import unittest

import harness
from harness import wait_until

HOG_ENTRY = """[Desktop Entry]
Type=Application
Name=Hog
Exec=hog
Icon=/usr/share/icons/Adwaita/48x48/legacy/accessories-text-editor.png
"""
HOG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "memory_hog.py")
THRASHER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "memory_thrasher.py")
FAKE_NOTIFICATIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fake_notifications.py")
LIMIT = 64 << 20  # small: nothing else on the machine is at risk
HOG_MIB = 36      # listed (above 30 MiB) and within the limit, until it grows
THRASH_LIMIT = 48 << 20
THRASH_FILE_MIB = 24  # three files, 72 MiB, read back and forth through 48 MiB


def cgroup_mounts():
    """(mount point, version) of the cgroup v2 mount and the v1 memory controller."""
    mounts = []
    with open("/proc/self/mountinfo") as f:
        for line in f:
            before, _, after = line.partition(" - ")
            kind, options = after.split()[0], after.split()[2]
            point = before.split()[4]
            if kind == "cgroup2":
                mounts.append((point, 2))
            elif kind == "cgroup" and "memory" in options.split(","):
                mounts.append((point, 1))
    return mounts


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


def read(path):
    with open(path) as f:
        return f.read()


class MemoryCgroup:
    """A child memory cgroup limited to LIMIT bytes, without swap, or None where this
    machine gives none: not root, or the controller is not free for a child here."""

    @staticmethod
    def make(name, limit=LIMIT):
        if os.geteuid() != 0:
            return None
        for point, version in sorted(cgroup_mounts(), key=lambda m: -m[1]):
            try:
                return MemoryCgroup(point, version, name, limit)
            except OSError:
                continue
        return None

    def __init__(self, point, version, name, limit):
        self.path = os.path.join(point, name)
        if version == 2:
            if "memory" not in read(os.path.join(point, "cgroup.controllers")).split():
                raise OSError("no memory controller on " + point)
            if "memory" not in read(os.path.join(point, "cgroup.subtree_control")).split():
                write(os.path.join(point, "cgroup.subtree_control"), "+memory")
        os.mkdir(self.path)
        try:
            if version == 2:
                write(os.path.join(self.path, "memory.max"), str(limit))
                if os.path.exists(os.path.join(self.path, "memory.swap.max")):
                    write(os.path.join(self.path, "memory.swap.max"), "0")
            else:
                write(os.path.join(self.path, "memory.limit_in_bytes"), str(limit))
                if os.path.exists(os.path.join(self.path, "memory.memsw.limit_in_bytes")):
                    write(os.path.join(self.path, "memory.memsw.limit_in_bytes"), str(limit))
        except OSError:
            os.rmdir(self.path)
            raise

    def enter_command(self, args):
        """`args` run from inside this cgroup."""
        return ["sh", "-c", 'echo $$ > "$0/cgroup.procs" && exec "$@"', self.path] + args

    def remove(self):
        wait_until("the memory cgroup to empty", lambda: not read(os.path.join(self.path, "cgroup.procs")))
        os.rmdir(self.path)


def machine_pressure():
    """avg10 of "some" and "full" in /proc/pressure/memory: the whole machine's stalls."""
    averages = {}
    for line in read("/proc/pressure/memory").splitlines():
        kind, avg10 = line.split()[:2]
        averages[kind] = float(avg10.partition("=")[2])
    return averages


def available_fraction():
    fields = dict(line.split(":") for line in read("/proc/meminfo").splitlines())
    return int(fields["MemAvailable"].split()[0]) / int(fields["MemTotal"].split()[0])


def uncached_file(path, mebibytes):
    """A file of `mebibytes` MiB on disk and out of the page cache, so that whoever
    reads it next has its pages charged to their own memory cgroup."""
    with open(path, "wb") as f:
        for _ in range(mebibytes):
            f.write(os.urandom(1 << 20))
        f.flush()
        os.fsync(f.fileno())
        os.posix_fadvise(f.fileno(), 0, 0, os.POSIX_FADV_DONTNEED)
    return path


def notifications(log):
    try:
        with open(log) as f:
            return [json.loads(line) for line in f if line.strip()]
    except FileNotFoundError:
        return []


class Notifications(harness.DesktopTest):
    def test_an_application_the_kernel_ends_for_memory_is_reported(self):
        cgroup = MemoryCgroup.make("lumora-e2e-%d" % os.getpid())
        if cgroup is None:
            self.skipTest("no memory cgroup can be made here (needs root and a free memory controller)")
        try:
            with self.scene() as desktop:
                log = os.path.join(desktop.tmp, "notifications.jsonl")
                server = desktop.spawn(["/usr/bin/python3", FAKE_NOTIFICATIONS, log], "notifications")
                wait_until("the notification server", lambda: "ready" in read(desktop.log("notifications")))
                home = desktop.home()
                entry = home.add_application("hog.desktop", HOG_ENTRY)
                hog = desktop.launch_app(entry, cgroup.enter_command(["/usr/bin/python3", HOG, str(HOG_MIB)]), "hog")
                lumora = desktop.launch(home)
                wait_until('the row "Hog" in the dashboard',
                           lambda: desktop.main_window_accessible(lumora.pid, "Hog", "list item"))

                os.kill(hog.pid, signal.SIGUSR1)
                self.assertEqual(hog.wait(), -signal.SIGKILL)
                shown = wait_until("Lumora's notification", lambda: notifications(log))
                # The kill is counted in the test's own cgroup, outside any service
                # manager of the user's: the machine's count may be anyone's kill,
                # so it names no one.
                self.assertEqual([n["summary"] for n in shown], ["Linux closed an application to free memory"])
                self.assertEqual(shown[0]["app_name"], "Lumora")
                # Shown with Lumora's icon, under its desktop entry.
                self.assertEqual((shown[0]["icon"], shown[0]["desktop_entry"]),
                                 ("io.github.lumora.Lumora", "io.github.lumora.Lumora"))
                self.assertTrue(server.running())
                self.assertEqual(lumora.output(), "")
        finally:
            cgroup.remove()

    def test_a_group_thrashing_in_its_own_limit_raises_no_alarm(self):
        if not os.path.exists("/proc/pressure/memory"):
            self.skipTest("this kernel reports no memory pressure (PSI)")
        if available_fraction() < 0.5:
            self.skipTest("the machine itself is short of memory: an alarm could be right")
        cgroup = MemoryCgroup.make("lumora-e2e-thrash-%d" % os.getpid(), THRASH_LIMIT)
        if cgroup is None:
            self.skipTest("no memory cgroup can be made here (needs root and a free memory controller)")
        try:
            with self.scene() as desktop:
                log = os.path.join(desktop.tmp, "notifications.jsonl")
                desktop.spawn(["/usr/bin/python3", FAKE_NOTIFICATIONS, log], "notifications")
                wait_until("the notification server", lambda: "ready" in read(desktop.log("notifications")))
                lumora = desktop.launch(desktop.home())
                wait_until("the dashboard",
                           lambda: desktop.main_window_accessible(lumora.pid, "Running smoothly", None))

                for i in range(3):
                    data = uncached_file(os.path.join(desktop.tmp, "thrash-%d" % i), THRASH_FILE_MIB)
                    desktop.spawn(cgroup.enter_command(["/usr/bin/python3", THRASHER, data]), "thrasher-%d" % i)
                # What Lumora used to take for a machine short of memory.
                wait_until("the machine's memory pressure to rise", lambda: machine_pressure()["some"] >= 10, timeout=60)
                # Six ticks of Lumora's model while the group thrashes.
                for _ in range(12):
                    self.assertIsNotNone(desktop.main_window_accessible(lumora.pid, "Running smoothly", None),
                                         "memory health left good at pressure %s" % machine_pressure())
                    time.sleep(1)
                desktop.screenshot("thrashing")
                self.assertGreaterEqual(machine_pressure()["some"], 10)
                self.assertEqual(notifications(log), [])
                self.assertEqual(lumora.output(), "")
        finally:
            cgroup.remove()


if __name__ == "__main__":
    unittest.main()
