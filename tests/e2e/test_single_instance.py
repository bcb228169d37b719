#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""One Lumora per login session: a second launch, however it names the display,
brings the running instance's window forward and exits, and a crashed instance
does not block the next start."""
import os
import signal
import unittest

import harness
from harness import wait_until


class SingleInstance(harness.DesktopTest):
    def launch_again(self, desktop, home, name, env=None):
        """Launches Lumora once more; it must hand over, exit at once and say nothing."""
        again = desktop.launch(home, name, env)
        self.assertEqual(again.wait(), 0)
        self.assertEqual(again.output(), "")

    def test_second_launch_brings_the_window_forward_and_exits(self):
        with self.scene() as desktop:
            home = desktop.home()
            first = desktop.launch(home)
            window = wait_until("the main window", lambda: desktop.main_window(first.pid))
            wait_until("Lumora's icon in the tray", lambda: desktop.tray_icons(first.pid))

            desktop.close_window(window)
            wait_until("the main window to close", lambda: not desktop.main_window(first.pid))
            self.launch_again(desktop, home, "second")
            wait_until("the closed window back in front", lambda: desktop.active_main_window(first.pid))
            desktop.screenshot("reopened")

            cover = desktop.spawn(["xmessage", "-geometry", "1280x800+0+0", "a window in front"], "xmessage")
            wait_until("the other window in front", lambda: "xmessage" in desktop.active_class())
            self.launch_again(desktop, home, "third")
            wait_until("the window raised over the other", lambda: desktop.active_main_window(first.pid))
            desktop.screenshot("raised")
            cover.stop()

            self.assertEqual(desktop.lumora_pids(), [first.pid])
            self.assertEqual(first.output(), "")

    def test_another_spelling_of_the_display_is_the_same_session(self):
        with self.scene() as desktop:
            home = desktop.home()
            first = desktop.launch(home)
            window = wait_until("the main window", lambda: desktop.main_window(first.pid))
            wait_until("Lumora's icon in the tray", lambda: desktop.tray_icons(first.pid))
            desktop.close_window(window)
            wait_until("the main window to close", lambda: not desktop.main_window(first.pid))

            # ":N.0" names the same display and screen as ":N".
            self.launch_again(desktop, home, "screen-spelled", {"DISPLAY": desktop.display + ".0"})
            wait_until("the closed window back in front", lambda: desktop.active_main_window(first.pid))
            desktop.screenshot("reopened")
            self.assertTrue(first.running())
            self.assertEqual(first.output(), "")

    def test_a_crashed_instance_does_not_block_the_next(self):
        with self.scene() as desktop:
            home = desktop.home()
            crashed = desktop.launch(home, "crashed")
            wait_until("the main window", lambda: desktop.main_window(crashed.pid))
            os.kill(crashed.pid, signal.SIGKILL)
            crashed.wait()

            lumora = desktop.launch(home)
            wait_until("the main window of the next start", lambda: desktop.main_window(lumora.pid))
            self.launch_again(desktop, home, "again")
            self.assertEqual(desktop.lumora_pids(), [lumora.pid])
            self.assertEqual(lumora.output(), "")


if __name__ == "__main__":
    unittest.main()
