#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Free Up Memory keeps its limits whatever its helper or Lumora does: a stopped
helper cannot carry the clean-up past its 20 seconds, and a stopped Lumora cannot
keep the helper's memory."""
import os
import signal
import unittest

import harness
from harness import wait_until

TIME_LIMIT_S = 20
CHUNK_BYTES = 64 << 20


def resident_bytes(pid):
    """What process `pid` holds in memory: 0 once it has ended (an unreaped process
    holds nothing) or is gone."""
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) * 1024
    except OSError:
        pass
    return 0


class CleanUp(harness.DesktopTest):
    tray = False

    def start_clean_up(self, desktop, home):
        """Presses Free Up Memory in a new Lumora's window; returns Lumora and the
        clean-up's helper once the helper holds a chunk."""
        lumora = desktop.launch(home)
        button = wait_until('the button "Free Up Memory"', lambda: desktop.main_window_accessible(
            lumora.pid, "Free Up Memory", "push button"))
        desktop.press(button)
        helper = wait_until("the clean-up's helper", lambda: next(
            iter(set(harness.process_group(lumora.pid)) - {lumora.pid}), None), interval=0.02)
        wait_until("the helper to hold a chunk", lambda: resident_bytes(helper) >= CHUNK_BYTES, interval=0.02)
        return lumora, helper

    def wait_for_the_end(self, desktop, lumora, home, timeout):
        """Waits for the button to offer a new clean-up; returns the recorded clean-ups."""
        wait_until("the clean-up to end", lambda: desktop.main_window_accessible(
            lumora.pid, "Free Up Memory", "push button"), timeout=timeout, interval=0.5)
        return wait_until("the clean-up recorded", lambda: home.stored_json("cleanups"))

    def test_a_stopped_helper_ends_the_clean_up_at_its_time_limit(self):
        with self.scene() as desktop:
            home = desktop.home()
            lumora, helper = self.start_clean_up(desktop, home)
            os.kill(helper, signal.SIGSTOP)

            # The time limit counts from the press, which came before the helper started.
            cleanups = self.wait_for_the_end(desktop, lumora, home, timeout=TIME_LIMIT_S + 10)
            self.assertEqual(len(cleanups), 1)
            self.assertNotIn(helper, harness.process_group(lumora.pid), "the stopped helper is ended and reaped")
            desktop.screenshot("after-a-stopped-helper")
            self.assertEqual(lumora.output(), "")

    def test_a_stopped_lumora_keeps_none_of_the_helpers_memory(self):
        with self.scene() as desktop:
            home = desktop.home()
            lumora, helper = self.start_clean_up(desktop, home)
            os.kill(lumora.pid, signal.SIGSTOP)
            try:
                wait_until("the helper to give its memory back", lambda: resident_bytes(helper) == 0,
                           timeout=2, interval=0.05)
            finally:
                os.kill(lumora.pid, signal.SIGCONT)

            # Lumora, going on, finds its helper gone: the clean-up ends and is recorded.
            cleanups = self.wait_for_the_end(desktop, lumora, home, timeout=TIME_LIMIT_S + 10)
            self.assertEqual(len(cleanups), 1)
            self.assertNotIn(helper, harness.process_group(lumora.pid))
            self.assertEqual(lumora.output(), "")


if __name__ == "__main__":
    unittest.main()
