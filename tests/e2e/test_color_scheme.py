#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Lumora is light or dark as the desktop says through the XDG desktop portal's
settings, and turns when the desktop switches; with no portal it keeps the
desktop theme's palette."""
import os
import signal
import subprocess
import unittest

import harness
from harness import wait_until

FAKE_PORTAL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fake_portal.py")
DARK, LIGHT = 1, 2
APP_ENTRY = """[Desktop Entry]
Type=Application
Name={name}
Exec=scheme-app
Icon=/usr/share/icons/Adwaita/48x48/legacy/accessories-text-editor.png
"""


def area_brightness(desktop, accessible, label):
    """Mean lightness of the screen where AT-SPI says `accessible` is."""
    box = accessible.get_extents(harness.atspi().DESKTOP_COORDS)
    path = desktop.screenshot(label)
    mean = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (box.width, box.height, box.x, box.y),
                           "-colorspace", "Gray", "-format", "%[fx:mean]", "info:"],
                          capture_output=True, text=True, check=True, timeout=harness.DEADLINE_S).stdout
    return float(mean)


class ColorScheme(harness.DesktopTest):
    def brightness(self, desktop, window, label):
        """Mean lightness (0 black, 1 white) of a screenshot of `window`."""
        path = desktop.window_shot(window, os.path.join(desktop.artifacts, "%s-%s.png" % (desktop.scene_name, label)))
        mean = subprocess.run(["convert", path, "-colorspace", "Gray", "-format", "%[fx:mean]", "info:"],
                              capture_output=True, text=True, check=True, timeout=harness.DEADLINE_S).stdout
        return float(mean)

    def test_starts_dark_and_turns_light_when_the_desktop_switches(self):
        with self.scene() as desktop:
            portal = desktop.spawn(["/usr/bin/python3", FAKE_PORTAL, str(DARK), str(LIGHT)], "portal")
            wait_until("the portal", lambda: "ready" in harness.read_text(desktop.log("portal")))
            lumora = desktop.launch(desktop.home())
            window = wait_until("the main window", lambda: desktop.main_window(lumora.pid))
            self.assertLess(self.brightness(desktop, window, "dark"), 0.35)

            os.kill(portal.pid, signal.SIGUSR1)
            wait_until("Lumora to turn light", lambda: self.brightness(desktop, window, "light") > 0.75)
            self.assertEqual(lumora.output(), "")

    def test_a_menu_and_a_tooltip_opened_before_a_switch_follow_it(self):
        with self.scene() as desktop:
            portal = desktop.spawn(["/usr/bin/python3", FAKE_PORTAL, str(LIGHT), str(DARK)], "portal")
            wait_until("the portal", lambda: "ready" in harness.read_text(desktop.log("portal")))
            home = desktop.home()
            name = "Scheme %d" % os.getpid()
            app = desktop.window_client(home.add_application("scheme-app.desktop", APP_ENTRY.format(name=name)),
                                        name, 60, 0)
            wait_until("the window " + name, lambda: desktop.windows_of(app.pid))
            lumora = desktop.launch(home)
            window = wait_until("the main window", lambda: desktop.main_window(lumora.pid))
            find = lambda text, role: desktop.main_window_accessible(lumora.pid, text, role)
            wait_until('the row "%s"' % name, lambda: find(name, "list item"))
            quit_button = find("Quit " + name, "push button")
            help_text = quit_button.get_description()

            # A right click while the list still settles may miss the row: click again.
            def open_menu():
                item = find("Show " + name, "menu item")
                if item is None:
                    desktop.click_accessible(find(name, "list item"), button=3)
                return item

            # Both popups open once in light, and close again.
            item = wait_until("the row's menu", open_menu, interval=2)
            self.assertGreater(area_brightness(desktop, item, "menu-light"), 0.7)
            desktop.key("Escape")
            wait_until("the menu to close", lambda: not find("Show " + name, "menu item"))
            box = quit_button.get_extents(harness.atspi().DESKTOP_COORDS)
            desktop.move_pointer(box.x + box.width // 2, box.y + box.height // 2)
            tip = wait_until("the tooltip", lambda: find(help_text, "tool tip"))
            self.assertGreater(area_brightness(desktop, tip, "tooltip-light"), 0.7)
            desktop.move_pointer(box.x - 200, box.y)
            wait_until("the tooltip to go", lambda: not find(help_text, "tool tip"))

            os.kill(portal.pid, signal.SIGUSR1)
            wait_until("Lumora to turn dark", lambda: self.brightness(desktop, window, "dark") < 0.35)

            item = wait_until("the row's menu", open_menu, interval=2)
            self.assertLess(area_brightness(desktop, item, "menu-dark"), 0.35)
            desktop.key("Escape")
            desktop.move_pointer(box.x + box.width // 2, box.y + box.height // 2)
            tip = wait_until("the tooltip", lambda: find(help_text, "tool tip"))
            self.assertLess(area_brightness(desktop, tip, "tooltip-dark"), 0.35)
            self.assertEqual(lumora.output(), "")

    def test_a_portal_slow_to_answer_still_sets_the_scheme(self):
        # At login the bus may start the portal on demand, and it can take seconds to answer.
        with self.scene() as desktop:
            desktop.spawn(["/usr/bin/python3", FAKE_PORTAL, "--slow", "4", str(DARK)], "portal")
            wait_until("the portal", lambda: "ready" in harness.read_text(desktop.log("portal")))
            lumora = desktop.launch(desktop.home())
            window = wait_until("the main window", lambda: desktop.main_window(lumora.pid))
            wait_until("Lumora to turn dark", lambda: self.brightness(desktop, window, "slow-dark") < 0.35)
            self.assertEqual(lumora.output(), "")

    def test_without_a_portal_the_theme_stays(self):
        with self.scene() as desktop:
            lumora = desktop.launch(desktop.home())
            window = wait_until("the main window", lambda: desktop.main_window(lumora.pid))
            self.assertGreater(self.brightness(desktop, window, "theme"), 0.75)
            self.assertEqual(lumora.output(), "")


if __name__ == "__main__":
    unittest.main()
