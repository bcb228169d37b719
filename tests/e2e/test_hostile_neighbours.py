#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Nothing another process or the user's files do holds Lumora up. A process whose
root holds a FIFO where a Flatpak sandbox keeps .flatpak-info (a chroot in a user
namespace is enough), once as an ordinary process and once in an application's
cgroup, and an applications folder with a link to "/" and a link loop: the window
keeps answering, and an application started afterwards is listed."""
import os
import time
import unittest

import harness
from harness import wait_until

NOTES_ENTRY = """[Desktop Entry]
Type=Application
Name=Notes
Exec=notes
Icon=accessories-text-editor
"""
SCANS_S = 8  # two app scans, which read both holders' roots
HOLDER_MIB = 40  # above the 30 MiB an owner needs before Lumora looks its application up
# Holds memory, then shuts itself in `root` and waits there.
CHROOTED_HOLDER = """import os, sys, time
held = b"x" * (%d << 20)
os.chroot(sys.argv[1])
os.chdir("/")
time.sleep(3600)
""" % HOLDER_MIB


def cgroup2_mount():
    with open("/proc/self/mountinfo") as f:
        for line in f:
            fields = line.split()
            if fields[fields.index("-") + 1] == "cgroup2":
                return fields[4]
    return None


class HostileNeighbours(harness.DesktopTest):
    def chrooted_holder(self, desktop, root, name):
        """A process shut in `root`: in a user namespace of its own unless this runs as root."""
        args = ["/usr/bin/python3", "-c", CHROOTED_HOLDER, root]
        if os.geteuid() != 0:
            args = ["unshare", "--user", "--map-root-user"] + args
        holder = desktop.spawn(args, name)
        wait_until("%s in its chroot" % name,
                   lambda: os.path.lexists("/proc/%d/root/.flatpak-info" % holder.pid) or not holder.running())
        self.assertTrue(holder.running(), "%s could not chroot (see its log)" % name)
        return holder

    def into_app_cgroup(self, pid):
        """Moves `pid` into a cgroup named like an application's scope; the folder made,
        or None where this machine does not allow it."""
        mount = cgroup2_mount()
        if mount is None:
            return None
        folder = os.path.join(mount, "app-lumora-fifo-%d.scope" % pid)
        try:
            os.mkdir(folder)
            with open(os.path.join(folder, "cgroup.procs"), "w") as f:
                f.write(str(pid))
            return folder
        except OSError:
            if os.path.isdir(folder):
                os.rmdir(folder)
            return None

    def keeps_answering(self, desktop, lumora, seconds):
        """Asks the window over AT-SPI, again and again, for `seconds`."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.assertTrue(desktop.showing_frame(lumora.pid, "Lumora"), "the window stopped answering")
            time.sleep(0.25)

    def test_a_fifo_sandbox_root_and_linked_folders_stall_nothing(self):
        with self.scene() as desktop:
            home = desktop.home()
            sandbox = os.path.join(desktop.tmp, "sandbox")
            os.makedirs(sandbox)
            os.mkfifo(os.path.join(sandbox, ".flatpak-info"))
            applications = os.path.dirname(home.add_application("placeholder.desktop", "[Desktop Entry]\n"))
            os.symlink("/", os.path.join(applications, "root"))
            os.symlink(".", os.path.join(applications, "loop"))

            plain = self.chrooted_holder(desktop, sandbox, "plain-holder")
            in_cgroup = self.chrooted_holder(desktop, sandbox, "cgroup-holder")
            cgroup = self.into_app_cgroup(in_cgroup.pid)
            try:
                if cgroup is None:
                    print("note: no application cgroup could be made here; both holders are ordinary processes")
                lumora = desktop.launch(home)
                wait_until("Lumora's window", lambda: desktop.showing_frame(lumora.pid, "Lumora"))
                self.keeps_answering(desktop, lumora, SCANS_S)

                notes = desktop.window_client(home.add_application("notes.desktop", NOTES_ENTRY), "Notes", 200, 42)
                # Every probe asks the window over AT-SPI: a stalled GUI thread would not answer.
                wait_until('the row "Notes", started after the holders', lambda: desktop.main_window_accessible(
                    lumora.pid, "Notes", "list item"))
                self.assertTrue(plain.running() and in_cgroup.running())
                desktop.screenshot("listed-beside-a-fifo-root")
                notes.stop()
                self.assertEqual(lumora.output(), "")
            finally:
                in_cgroup.stop()
                if cgroup is not None:
                    os.rmdir(cgroup)
            plain.stop()


if __name__ == "__main__":
    unittest.main()
