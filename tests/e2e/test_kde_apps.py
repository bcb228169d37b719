#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Quit for native Wayland applications on KDE Plasma's compositor (kwin_wayland,
virtual backend). KWin offers its task manager's protocol only to a client whose
installed desktop entry asks for it, by the entry's Exec naming the client's
executable: Lumora's own entry, as installed, names it here. A window there says
its client's pid, so Quit asks the compositor to close the windows of the row's
processes, and the application ends on its own terms."""
import os
import shutil
import subprocess
import unittest

import harness
import wayland_desktop
from harness import DEADLINE_S, wait_until
from wayland_desktop import LUMORA_APP_ID, ended_as

ICON = "/usr/share/icons/Adwaita/48x48/legacy/accessories-text-editor.png"
SKETCH_ENTRY = "[Desktop Entry]\nType=Application\nName=Sketch\nExec=sketch\nIcon=%s\n" % ICON
MIB = 120  # well above the 30 MiB an application needs to be listed


class KwinDesktop(wayland_desktop.SwayDesktop):
    """kwin_wayland on a virtual output, with a home where Lumora's desktop entry is
    installed before KWin reads the entries."""

    def start(self):
        self.start_session()
        self.session_home = self.home()
        # As installed where the binary is: Exec and TryExec name it by its path.
        with open(os.environ["LUMORA_DESKTOP_ENTRY"]) as f:
            entry = "".join(line.split("=")[0] + "=%s\n" % os.path.realpath(harness.LUMORA_BIN)
                            if line.startswith(("Exec=", "TryExec=")) else line for line in f)
        self.session_home.add_application(LUMORA_APP_ID + ".desktop", entry)
        env = dict(os.environ, **self.env(), **self.session_home.env())
        subprocess.run(["kbuildsycoca5"], env=env, capture_output=True, timeout=DEADLINE_S, check=True)
        # The installed binary carries a file capability that these machines refuse
        # to execute: a plain copy has none.
        kwin = shutil.copy(shutil.which("kwin_wayland"), os.path.join(self.tmp, "kwin_wayland"))
        self.spawn([kwin, "--virtual", "--no-lockscreen", "--width", "1280", "--height", "800",
                    "--socket", "wayland-kwin"], "kwin", extra_env=self.session_home.env())
        self.wayland = wait_until("KWin's Wayland socket", lambda: self.runtime_socket("wayland-"))
        # AT-SPI calls from this process go to this session.
        os.environ.update(self.env())

    def screenshot(self, label):
        """grim needs wlroots' screen copy, which KWin does not offer: no screenshots here."""
        return None


class KdeApps(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        for program in ("kwin_wayland", "kbuildsycoca5", "dbus-daemon"):
            if shutil.which(program) is None:
                raise unittest.SkipTest("%s is not installed" % program)
        cls.desktop = KwinDesktop(cls.__name__.lower())
        try:
            cls.desktop.__enter__()
        except (AssertionError, subprocess.SubprocessError) as error:
            log = harness.read_text(cls.desktop.log("kwin")) if os.path.exists(cls.desktop.log("kwin")) else ""
            cls.desktop.stop()
            raise unittest.SkipTest("kwin_wayland did not start headless: %s\n%s" % (error, log[-2000:]))

    @classmethod
    def tearDownClass(cls):
        cls.desktop.stop()

    def test_quit_asks_a_native_window_to_close(self):
        with self.desktop.scene("quit") as desktop:
            home = desktop.session_home
            sketch, report = desktop.native_client(home.add_application("sketch.desktop", SKETCH_ENTRY),
                                                   "sketch", "Sketch", MIB)
            lumora = desktop.launch(home)
            wait_until('the row "Sketch" in the dashboard',
                       lambda: desktop.main_window_accessible(lumora.pid, "Sketch", "list item"))

            desktop.press(wait_until('the button "Quit Sketch"', lambda: desktop.main_window_accessible(
                lumora.pid, "Quit Sketch", "push button")))
            # KWin has no wlroots toplevels and Sketch is no GApplication: only KWin's
            # own protocol can ask its window to close.
            self.assertEqual(wait_until("Sketch to end", lambda: ended_as(report)), "asked to close")
            sketch.wait()
            self.assertEqual(lumora.output(), "")


if __name__ == "__main__":
    wayland_desktop.main()
