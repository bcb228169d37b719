#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The per-minute history reaches the config file from the first tick on, with the
figure /proc/meminfo gives, and a corrupt stored history does not stop start-up."""
import unittest

import harness
from harness import wait_until


class Store(harness.DesktopTest):
    def test_first_tick_stores_a_minute_that_agrees_with_meminfo(self):
        with self.scene() as desktop:
            home = desktop.home()
            before = harness.meminfo_used_pct()
            lumora = desktop.launch(home)
            minutes = wait_until('a "minutes" blob in %s' % home.settings_file, lambda: home.stored_json("minutes"))
            after = harness.meminfo_used_pct()
            # Memory moves while Lumora starts: the stored figure must lie within two
            # points of what /proc/meminfo said just before and just after.
            stored = minutes[-1]["usedPct"]
            self.assertGreaterEqual(stored, min(before, after) - 2)
            self.assertLessEqual(stored, max(before, after) + 2)
            self.assertEqual(lumora.output(), "")

    def test_a_corrupt_minutes_blob_does_not_stop_start_up(self):
        with self.scene() as desktop:
            home = desktop.home()
            home.write_settings('[General]\nminutes=@ByteArray([{\\"date\\":7573824)\n')
            lumora = desktop.launch(home)
            wait_until('the main window "Lumora" on screen', lambda: desktop.showing_frame(lumora.pid, "Lumora"))
            wait_until("Lumora's icon in the tray", lambda: desktop.tray_icons(lumora.pid))
            # The first save replaces the unreadable history with the new one.
            minutes = wait_until('a readable "minutes" blob', lambda: home.stored_json("minutes"))
            self.assertEqual(len(minutes), 1)
            desktop.screenshot("started-from-corrupt-store")
            self.assertEqual(lumora.output(), "")


if __name__ == "__main__":
    unittest.main()
