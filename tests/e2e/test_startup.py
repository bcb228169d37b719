#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Lumora starts with its main window and its tray icon, saying nothing; closing the
window leaves it in the tray."""
import os
import stat
import unittest

import harness
from harness import wait_until


class Startup(harness.DesktopTest):
    def test_main_window_and_tray_icon_appear(self):
        with self.scene() as desktop:
            lumora = desktop.launch(desktop.home())
            wait_until('the main window "Lumora" on screen', lambda: desktop.showing_frame(lumora.pid, "Lumora"))
            icon = wait_until("Lumora's icon in the tray", lambda: desktop.tray_icons(lumora.pid))[0]
            self.assertEqual(desktop.geometry(icon)[2:], (22, 22))
            desktop.screenshot("started")
            # Started without XDG_RUNTIME_DIR: it made itself a private one.
            runtime = os.stat("/tmp/runtime-%d" % os.getuid())
            self.assertEqual(stat.S_IMODE(runtime.st_mode), 0o700)
            self.assertEqual(lumora.output(), "")

    def test_closing_the_window_keeps_lumora_in_the_tray(self):
        with self.scene() as desktop:
            lumora = desktop.launch(desktop.home())
            window = wait_until("the main window", lambda: desktop.main_window(lumora.pid))
            wait_until("Lumora's icon in the tray", lambda: desktop.tray_icons(lumora.pid))
            desktop.close_window(window)
            wait_until("the main window to close", lambda: not desktop.main_window(lumora.pid))
            # Its views went with it, and the QML engine with them: none of its heap is mapped.
            maps = "/proc/%d/maps" % lumora.pid
            wait_until("the QML engine's heap released", lambda: "JSGCHeap" not in harness.read_text(maps))
            self.assertTrue(lumora.running())
            self.assertEqual(lumora.output(), "")

    def test_without_an_answering_compositor_lumora_falls_back_to_x11_silently(self):
        with self.scene() as desktop:
            lumora = desktop.launch(desktop.home(), env={"WAYLAND_DISPLAY": "wayland-nobody-listens"})
            wait_until("the main window on X11", lambda: desktop.main_window(lumora.pid))
            wait_until("Lumora's icon in the tray", lambda: desktop.tray_icons(lumora.pid))
            self.assertEqual(lumora.output(), "")


if __name__ == "__main__":
    unittest.main()
