#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What grew: an application whose memory keeps growing while memory is short gets
the "Growing" mark in its row and one notification naming it, whose "Open Lumora"
opens its detail; a steady application beside it gets neither.

The store holds half an hour of each program's earlier line, up to four minutes
before Lumora starts, so the rule is met only once Lumora has seen the growing
program itself. Lumora reads memory as a container's view of the machine gives
it (as LXCFS does): in a mount namespace of its own, a /proc/meminfo of a machine
where memory is tight is mounted over the real one. These scenes also take the
pictures of the detail, light and dark."""
import os
import signal
import subprocess
import time
import unittest

import harness
from harness import wait_until
from test_color_scheme import DARK, FAKE_PORTAL, LIGHT, area_brightness
from test_no_tray import invoke_action
from test_notifications import FAKE_NOTIFICATIONS, notifications, read

GROWING_APP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "growing_app.py")
APP_ENTRY = """[Desktop Entry]
Type=Application
Name={name}
Exec=growing-app
Icon=/usr/share/icons/Adwaita/48x48/legacy/accessories-text-editor.png
"""
GROWING_MIB, RATE_MIB = 900, 25  # 25 MiB a minute: 725 MiB over the rule's half hour
STEADY_MIB = 300
SEEDED = range(33, 3, -1)  # the earlier line: a point a minute, 33 to 4 minutes ago
# 16 GiB, 13.25 GiB in use (83 %, tight), 2.5 GiB available: not almost full.
TIGHT_MEMINFO = """MemTotal:       16777216 kB
MemFree:         1048576 kB
MemAvailable:    2621440 kB
Buffers:           65536 kB
Cached:          1572864 kB
SwapCached:            0 kB
Active(file):    1048576 kB
Inactive(file):   524288 kB
AnonPages:      12582912 kB
Shmem:            262144 kB
KReclaimable:     262144 kB
SReclaimable:     262144 kB
SwapTotal:             0 kB
SwapFree:              0 kB
"""
CALM_PRESSURE = """some avg10=0.00 avg60=0.00 avg300=0.00 total=0
full avg10=0.00 avg60=0.00 avg300=0.00 total=0
"""
# Mounts the files given over /proc/meminfo and /proc/pressure/memory, then runs the rest.
VIEW = 'mount --bind "$1" /proc/meminfo && mount --bind "$2" /proc/pressure/memory && shift 2 && exec "$@"'


def write(path, text):
    with open(path, "w") as f:
        f.write(text)
    return path


def tight_view(tmp):
    """The command that runs a program in its own mount namespace with the tight
    machine's memory files, or None where no such namespace can be made."""
    prefix = ["unshare", "--mount", "--propagation", "private", "sh", "-c", VIEW, "sh",
              write(os.path.join(tmp, "meminfo"), TIGHT_MEMINFO), write(os.path.join(tmp, "pressure"), CALM_PRESSURE)]
    if not os.path.exists("/proc/pressure/memory"):
        return None
    try:
        seen = subprocess.run(prefix + ["head", "-1", "/proc/meminfo"], capture_output=True, text=True,
                              timeout=harness.DEADLINE_S)
    except FileNotFoundError:
        return None
    return prefix if seen.returncode == 0 and seen.stdout == TIGHT_MEMINFO.splitlines(True)[0] else None


def start_time(pid):
    """Field 22 of /proc/<pid>/stat: when the process started, in clock ticks since boot."""
    return int(read("/proc/%d/stat" % pid).rsplit(")", 1)[1].split()[19])


def pss_kib(pid):
    """The process's proportional share of memory now, in KiB."""
    for line in read("/proc/%d/smaps_rollup" % pid).splitlines():
        if line.startswith("Pss:"):
            return int(line.split()[1])
    raise AssertionError("no Pss in the smaps_rollup of %d" % pid)


def earlier_line(entry, pid, rate_mib):
    """The application's line as Lumora would have stored it over the minutes of
    SEEDED: the process's share now, less what it grew since each point."""
    now, kib = int(harness.seconds_since_2001()), pss_kib(pid)
    times = [now - 60 * ago for ago in SEEDED]
    return {"entry": entry, "pid": pid, "start": start_time(pid), "uid": os.getuid(), "t0": times[0],
            "dt": [b - a for a, b in zip(times, times[1:])],
            "kib": [kib - int(rate_mib * 1024 * ago) for ago in SEEDED], "new": [0]}


class Growth(harness.DesktopTest):
    def launch_program(self, desktop, home, name, mebibytes, rate):
        entry = name.lower().replace(" ", "-") + ".desktop"
        program = desktop.launch_app(home.add_application(entry, APP_ENTRY.format(name=name)),
                                     ["/usr/bin/python3", GROWING_APP, str(mebibytes), str(rate)], entry)
        wait_until(name + " to hold its memory", lambda: "ready" in read(desktop.log(entry)))
        return entry, program

    def brightness(self, path):
        mean = subprocess.run(["convert", path, "-colorspace", "Gray", "-format", "%[fx:mean]", "info:"],
                              capture_output=True, text=True, check=True, timeout=harness.DEADLINE_S).stdout
        return float(mean)

    def test_an_app_that_keeps_growing_while_memory_is_tight_is_marked_and_named_once(self):
        with self.scene() as desktop:
            view = tight_view(desktop.tmp)
            if view is None:
                self.skipTest("no mount namespace can be made here (needs root)")
            log = os.path.join(desktop.tmp, "notifications.jsonl")
            desktop.spawn(["/usr/bin/python3", FAKE_NOTIFICATIONS, log], "notifications")
            wait_until("the notification server", lambda: "ready" in read(desktop.log("notifications")))
            portal = desktop.spawn(["/usr/bin/python3", FAKE_PORTAL, str(LIGHT), str(DARK)], "portal")
            wait_until("the portal", lambda: "ready" in read(desktop.log("portal")))

            home = desktop.home()
            leaky, steady = "Leaky %d" % os.getpid(), "Steady %d" % os.getpid()
            leaky_entry, leaky_app = self.launch_program(desktop, home, leaky, GROWING_MIB, RATE_MIB)
            steady_entry, steady_app = self.launch_program(desktop, home, steady, STEADY_MIB, 0)
            home.store_json("appHistory", {"lines": [earlier_line(leaky_entry, leaky_app.pid, RATE_MIB),
                                                     earlier_line(steady_entry, steady_app.pid, 0)]})
            seeded_until = harness.seconds_since_2001() - 60 * SEEDED[-1]
            lumora = desktop.launch(home, prefix=view)
            find = lambda name, role: desktop.main_window_accessible(lumora.pid, name, role)

            def growing_mark(name):
                row = find(name, "list item")
                return desktop.showing_in(row, "Growing", None) if row else None
            wait_until('the row "%s"' % steady, lambda: find(steady, "list item"))

            # The first minute Lumora records marks the growing program's row.
            mark = wait_until('the "Growing" mark on ' + leaky, lambda: growing_mark(leaky), timeout=150)
            self.assertRegex(mark.get_description(), r"^Grew [\d.]+ [MG]B in the last \d+ minutes$")
            self.assertIsNotNone(find(steady, "list item"))
            self.assertIsNone(growing_mark(steady))
            named = lambda name: [n for n in notifications(log) if name in n["summary"] + n["body"]]
            shown = wait_until("the notification naming " + leaky, lambda: named(leaky))
            self.assertRegex(shown[0]["summary"],
                             r"^%s keeps growing: [\d.]+ [MG]B more in the last \d+ minutes$" % leaky)
            self.assertEqual(shown[0]["actions"], ["quit", "Quit " + leaky, "open", "Open Lumora"])

            # Its "Open Lumora" opens the program's detail in the dashboard.
            invoke_action(desktop, shown[0]["id"], "open")
            wait_until("the detail of " + leaky, lambda: find("Memory of " + leaky, None))
            window = desktop.main_window(lumora.pid)
            light = desktop.window_shot(window, os.path.join(desktop.artifacts, "detail-light.png"))
            self.assertGreater(self.brightness(light), 0.6)
            os.kill(portal.pid, signal.SIGUSR1)
            path = os.path.join(desktop.artifacts, "detail-dark.png")
            wait_until("the dashboard to turn dark", lambda: self.brightness(desktop.window_shot(window, path)) < 0.4)
            # The mark's tooltip, made while the dashboard was light, is dark too.
            mark = growing_mark(leaky)
            box = mark.get_extents(harness.atspi().DESKTOP_COORDS)
            desktop.move_pointer(box.x + box.width // 2, box.y + box.height // 2)
            tip = wait_until("the mark's tooltip", lambda: find(mark.get_description(), "tool tip"))
            self.assertLess(area_brightness(desktop, tip, "mark-tooltip-dark"), 0.35)
            desktop.move_pointer(box.x - 200, box.y)

            # A minute later the program still grows, and was named already.
            def live_points():
                lines = (home.stored_json("appHistory") or {}).get("lines", [])
                line = next((l for l in lines if l["entry"] == leaky_entry), None)
                if line is None:
                    return 0
                times = [line["t0"] + sum(line["dt"][:i]) for i in range(len(line["kib"]))]
                return sum(1 for t in times if t > seeded_until)
            wait_until("a second minute of " + leaky, lambda: live_points() >= 2, timeout=90)
            time.sleep(harness.SETTLE_S)  # the minute's notification, had there been one, sent
            self.assertEqual(len(named(leaky)), 1)
            self.assertEqual(named(steady), [])
            # Its row, out of view below the open detail, says what its mark would.
            row = desktop.find_accessible(desktop.showing_frame(lumora.pid, "Lumora"), steady, "list item")
            self.assertNotIn("growing", row.get_description())
            self.assertEqual(lumora.output(), "")


if __name__ == "__main__":
    unittest.main()
