#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""On a Wayland desktop Lumora is a native Wayland client: its window is one of
the compositor's own toplevels, named by Lumora's application id."""
import wayland_desktop
from harness import wait_until
from wayland_desktop import LUMORA_APP_ID


class NativeWayland(wayland_desktop.SwayTest):
    def test_the_window_is_a_native_toplevel_with_lumoras_app_id(self):
        with self.scene() as desktop:
            lumora = desktop.launch(desktop.home())
            window = wait_until("Lumora's window in sway", lambda: desktop.toplevel_of(lumora.pid, LUMORA_APP_ID))
            self.assertEqual(window["shell"], "xdg_shell")
            self.assertEqual(window["name"], "Lumora")
            wait_until("the dashboard through AT-SPI",
                       lambda: desktop.showing_frame(lumora.pid, "Lumora"))
            desktop.screenshot("dashboard")
            self.assertEqual(lumora.output(), "")


if __name__ == "__main__":
    wayland_desktop.main()
