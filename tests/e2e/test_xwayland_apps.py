#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Quit and Show for X11 applications under XWayland on sway, set up as Debian 12
installs it. sway's X11 window manager takes no _NET_CLOSE_WINDOW and turns
_NET_ACTIVE_WINDOW into an urgent hint: Quit asks the client itself to close its
window (WM_DELETE_WINDOW), so it may ask to save, and Show moves the focus to the
window through the compositor."""
import uuid

import wayland_desktop
from harness import wait_until
from wayland_desktop import LUMORA_APP_ID

ICON = "/usr/share/icons/Adwaita/48x48/legacy/accessories-text-editor.png"
MIB = 120
ASKED_TO_CLOSE = 42  # the exit code of the window client when asked to close


class XWaylandApps(wayland_desktop.SwayTest):
    sway_config = wayland_desktop.SWAY_XWAYLAND_CONFIG

    def start_client(self, desktop, home):
        """An X11 window client, its WM_CLASS its name unique to the run, and its entry's id."""
        name = "Scribble" + uuid.uuid4().hex[:6]
        entry = "[Desktop Entry]\nType=Application\nName=%s\nExec=%s\nIcon=%s\n" % (name, name.lower(), ICON)
        desktop_id = name.lower() + ".desktop"
        client = desktop.window_client(home.add_application(desktop_id, entry), name, MIB, ASKED_TO_CLOSE)
        wait_until("the XWayland window in sway", lambda: desktop.toplevel_of(client.pid))
        return client, desktop_id

    def test_quit_asks_an_xwayland_window_to_close(self):
        with self.scene() as desktop:
            home = desktop.home()
            client, desktop_id = self.start_client(desktop, home)
            self.assertEqual(desktop.toplevel_of(client.pid)["shell"], "xwayland")

            desktop.app_action(home, "quit", client.pid, desktop_id)
            self.assertEqual(client.wait(), ASKED_TO_CLOSE)

    def test_show_gives_an_xwayland_window_the_focus(self):
        with self.scene() as desktop:
            home = desktop.home()
            client, desktop_id = self.start_client(desktop, home)
            lumora = desktop.launch(home)
            wait_until("Lumora's window to have the focus",
                       lambda: (desktop.focused() or {}).get("app_id") == LUMORA_APP_ID)

            desktop.app_action(home, "show", client.pid, desktop_id)
            wait_until("the XWayland window to have the focus",
                       lambda: (desktop.focused() or {}).get("pid") == client.pid)
            desktop.screenshot("shown")
            self.assertEqual(lumora.output(), "")


if __name__ == "__main__":
    wayland_desktop.main()
