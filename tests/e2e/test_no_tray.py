#!/usr/bin/python3
"""Without a tray the main window is the only way in: closing it quits Lumora.
Started in the background, as at login, Lumora waits a little for a tray that
comes up after it."""
import unittest

import harness
from harness import wait_until


class NoTray(harness.DesktopTest):
    tray = False

    def test_closing_the_window_quits(self):
        with self.scene() as desktop:
            lumora = desktop.launch(desktop.home())
            window = wait_until("the main window", lambda: desktop.main_window(lumora.pid))
            desktop.close_window(window)
            self.assertEqual(lumora.wait(), 0)
            self.assertFalse(lumora.group_alive())
            self.assertEqual(lumora.output(), "")

    def test_a_start_in_the_background_opens_the_window(self):
        """As at login with no tray to start in."""
        with self.scene() as desktop:
            lumora = desktop.launch(desktop.home(), args=["--background"])
            wait_until("the main window", lambda: desktop.main_window(lumora.pid))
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
