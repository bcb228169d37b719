#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The tray icon drops the panel below itself; a second click or a look elsewhere
puts it away. "Open Lumora" brings the one main window to the front, "Quit" ends
Lumora at once."""
import unittest

import harness
from harness import wait_until


class TrayPanel(harness.DesktopTest):
    def start(self, desktop):
        lumora = desktop.launch(desktop.home())
        window = wait_until("the main window", lambda: desktop.main_window(lumora.pid))
        icon = wait_until("Lumora's icon in the tray", lambda: desktop.tray_icons(lumora.pid))[0]
        return lumora, window, icon

    def open_panel(self, desktop, lumora, icon):
        desktop.click(icon)
        panel = wait_until("the panel", lambda: desktop.panel(lumora.pid))
        wait_until("the panel to take the focus", lambda: desktop.active_window() == panel.id)
        return panel

    def press(self, desktop, lumora, name):
        """Clicks the panel's button `name` where AT-SPI shows it."""
        button = wait_until('the button "%s"' % name, lambda: desktop.panel_button(lumora.pid, name))
        desktop.click_accessible(button)

    def test_click_toggles_the_panel_and_focus_loss_hides_it(self):
        with self.scene() as desktop:
            lumora, window, icon = self.start(desktop)

            panel = self.open_panel(desktop, lumora, icon)
            icon_x, icon_y, icon_width, icon_height = desktop.geometry(icon)
            x, y, width, _ = desktop.geometry(panel)
            self.assertGreater(y, icon_y + icon_height - 1)  # hangs below the icon...
            self.assertLessEqual(x, icon_x)                  # ...under it, inside the screen
            self.assertGreaterEqual(x + width, icon_x + icon_width)
            self.assertEqual(width, 320)
            desktop.screenshot("panel")

            desktop.click(icon)
            wait_until("the panel to go on a second click", lambda: not desktop.panel(lumora.pid))

            self.open_panel(desktop, lumora, icon)
            desktop.activate_window(window)
            wait_until("the panel to go when it loses the focus", lambda: not desktop.panel(lumora.pid))
            self.assertEqual(lumora.output(), "")

    def test_open_lumora_brings_back_the_one_main_window(self):
        with self.scene() as desktop:
            lumora, window, icon = self.start(desktop)
            desktop.move_window(window, 130, 70)
            moved = wait_until("the window moved", lambda: desktop.geometry(window)[:2] == (130, 70)
                               and desktop.geometry(window))

            desktop.close_window(window)
            wait_until("the main window to close", lambda: not desktop.main_window(lumora.pid))
            self.open_panel(desktop, lumora, icon)
            self.press(desktop, lumora, "Open Lumora")
            reopened = wait_until("the main window open and in front", lambda: desktop.active_main_window(lumora.pid))
            self.assertFalse(desktop.panel(lumora.pid))
            self.assertEqual(desktop.geometry(reopened), moved, "back where it was left")

            cover = desktop.spawn(["xmessage", "-geometry", "1280x800+0+0", "a window in front"], "xmessage")
            wait_until("the other window in front", lambda: "xmessage" in desktop.active_class())
            self.open_panel(desktop, lumora, icon)
            self.press(desktop, lumora, "Open Lumora")
            wait_until("the main window raised over the other", lambda: desktop.active_main_window(lumora.pid))
            desktop.screenshot("raised-from-panel")
            cover.stop()

            self.assertEqual(len(desktop.windows_of(lumora.pid)), 1)
            self.assertEqual(lumora.output(), "")

    def test_quit_ends_lumora_and_leaves_nothing_behind(self):
        with self.scene() as desktop:
            lumora, _, icon = self.start(desktop)
            self.open_panel(desktop, lumora, icon)
            self.press(desktop, lumora, "Quit")
            self.assertEqual(lumora.wait(), 0)
            wait_until("every process of Lumora's to end", lambda: not lumora.group_alive())
            self.assertEqual(desktop.lumora_pids(), [])
            self.assertEqual(lumora.output(), "")

    def test_quit_during_a_clean_up_ends_lumora_at_once(self):
        with self.scene() as desktop:
            lumora, _, icon = self.start(desktop)
            self.open_panel(desktop, lumora, icon)
            self.press(desktop, lumora, "Free Up Memory")
            wait_until("the clean-up's worker process", lambda: len(harness.process_group(lumora.pid)) > 1)
            self.press(desktop, lumora, "Quit")
            # At once: the clean-up would keep a waiting process alive for up to 20 s.
            self.assertEqual(lumora.wait(timeout=5), 0)
            wait_until("the worker to end with Lumora", lambda: not lumora.group_alive())
            self.assertEqual(lumora.output(), "")


if __name__ == "__main__":
    unittest.main()
