#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A running application shows as a row in the dashboard and in the tray panel.
Its Quit asks the application's window to close, so the application ends on its
own terms; Force Quit kills it. Either way its row goes. These scenes also take
the README's pictures of the dashboard and the panel."""
import math
import os
import signal
import unittest

import harness
from harness import wait_until

NOTES_ENTRY = """[Desktop Entry]
Type=Application
Name=Notes
Exec=notes
Icon=/usr/share/icons/Adwaita/48x48/legacy/accessories-text-editor.png
"""
NOTES_MIB = 200  # well above the 30 MiB an application needs to be listed
CLOSED_BY_REQUEST = 42  # what the stand-in application exits with when asked to close


def a_past_hour():
    """An hour of minutes for the history chart: memory that rose to a peak half an
    hour ago and came back to where it is now."""
    now, used = harness.seconds_since_2001(), harness.meminfo_used_pct()
    return [{"date": now - 60 * ago, "usedPct": used + 22 * math.exp(-((ago - 30) / 10) ** 2) + 2 * math.sin(ago / 3)}
            for ago in range(60, 0, -1)]


class AppRows(harness.DesktopTest):
    def start(self, desktop):
        """Notes, then Lumora with an hour of history; returns both once the dashboard
        lists Notes."""
        home = desktop.home()
        home.store_json("minutes", a_past_hour())
        notes = desktop.window_client(home.add_application("notes.desktop", NOTES_ENTRY), "Notes",
                                      NOTES_MIB, CLOSED_BY_REQUEST)
        wait_until("the Notes window", lambda: desktop.windows_of(notes.pid))
        lumora = desktop.launch(home)
        wait_until('the row "Notes" in the dashboard', lambda: self.dashboard_row(desktop, lumora))
        return lumora, notes

    def dashboard_row(self, desktop, lumora):
        return desktop.main_window_accessible(lumora.pid, "Notes", "list item")

    def panel_row(self, desktop, lumora):
        return desktop.panel_accessible(lumora.pid, "Notes", "list item")

    def test_quit_asks_the_app_to_close_and_its_row_goes(self):
        with self.scene() as desktop:
            lumora, notes = self.start(desktop)
            desktop.press(wait_until('the range "1 hour"', lambda: desktop.main_window_accessible(
                lumora.pid, "1 hour", "radio button")))
            desktop.window_shot(desktop.main_window(lumora.pid), os.path.join(harness.README_SHOTS, "dashboard.png"))

            desktop.press(wait_until('the button "Quit Notes"', lambda: desktop.main_window_accessible(
                lumora.pid, "Quit Notes", "push button")))
            self.assertEqual(notes.wait(), CLOSED_BY_REQUEST)
            wait_until('the row "Notes" to go', lambda: desktop.showing_frame(lumora.pid, "Lumora")
                       and not self.dashboard_row(desktop, lumora))
            self.assertEqual(lumora.output(), "")

    def test_force_quit_in_the_panel_kills_the_app_and_its_row_goes(self):
        with self.scene() as desktop:
            lumora, notes = self.start(desktop)
            icon = wait_until("Lumora's icon in the tray", lambda: desktop.tray_icons(lumora.pid))[0]
            desktop.click(icon)
            panel = wait_until("the panel", lambda: desktop.panel(lumora.pid))
            row = wait_until('the row "Notes" in the panel', lambda: self.panel_row(desktop, lumora))
            desktop.window_shot(panel, os.path.join(harness.README_SHOTS, "tray-panel.png"))

            desktop.click_accessible(row, button=3)
            desktop.press(wait_until('the menu item "Force Quit Notes"', lambda: desktop.panel_accessible(
                lumora.pid, "Force Quit Notes", "menu item")))
            self.assertEqual(notes.wait(), -signal.SIGKILL)
            wait_until('the row "Notes" to go from the panel', lambda: desktop.panel(lumora.pid)
                       and not self.panel_row(desktop, lumora))
            self.assertEqual(lumora.output(), "")


if __name__ == "__main__":
    unittest.main()
