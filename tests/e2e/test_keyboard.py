#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The dashboard and the tray panel with the keyboard alone: Tab, Return, the
arrows, the Menu key, Shift+F10 and Escape quit an app, open Show and Force Quit
from a row's menu, change the range and show every app; after each step the
focus is where the user expects it, and on screen."""
import os
import signal
import unittest

import harness
from harness import atspi, showing, wait_until

ENTRY = """[Desktop Entry]
Type=Application
Name={name}
Exec={exec}
Icon=/usr/share/icons/Adwaita/48x48/legacy/accessories-text-editor.png
"""
CLOSED_BY_REQUEST = 42


class Keyboard(harness.DesktopTest):
    def start_apps(self, desktop, home, count):
        """`count` stand-in applications named uniquely for this run, heaviest first."""
        apps = []
        for i in range(count):
            name = "Kb%d App %d" % (os.getpid(), i)
            entry = home.add_application("kb-%d.desktop" % i, ENTRY.format(name=name, exec="kb-%d" % i))
            apps.append((name, desktop.window_client(entry, name, 80 - 5 * i, CLOSED_BY_REQUEST)))
        for name, app in apps:
            wait_until("the window " + name, lambda: desktop.windows_of(app.pid))
        return apps

    def focused(self, root):
        """The accessible that has the keyboard focus under `root`, or None: the last
        focused one in tree order, as the focus scopes around it count as focused too.
        Only what is showing is searched: focus off screen is a failure anyway."""
        stack, last = [root], None
        while stack:
            node = stack.pop()
            state = node.getState()
            if node is not root and state.contains(atspi().STATE_FOCUSED):
                last = node
            if state.contains(atspi().STATE_SHOWING):
                children = [node[i] for i in range(node.childCount)]
                stack.extend(child for child in reversed(children) if child is not None)
        return last

    def on_screen(self, frame, accessible):
        box = accessible.get_extents(atspi().DESKTOP_COORDS)
        window = frame.get_extents(atspi().DESKTOP_COORDS)
        return (showing(accessible) and box.width > 0 and box.x >= window.x and box.y >= window.y
                and box.x + box.width <= window.x + window.width and box.y + box.height <= window.y + window.height)

    def matches(self, accessible, name, role):
        named = name(accessible.name) if callable(name) else accessible.name == name
        return named and accessible.getRoleName() == role

    def expect_focus(self, desktop, frame_of, name, role):
        """Waits until `name` (a text, or a test of one) of `role` has the focus in the
        frame `frame_of()` gives and lies within it; returns it."""
        def check():
            frame = frame_of()
            found = frame and self.focused(frame)
            if found is not None and self.matches(found, name, role) and self.on_screen(frame, found):
                return found
            return None
        return wait_until('the focus on %s %r, on screen' % (role, name), check)

    def tab_to(self, desktop, frame_of, name, role, limit=30):
        """Presses Tab until `name` of `role` has the focus, checking that each
        control reached is on screen."""
        seen = []
        for _ in range(limit):
            frame = frame_of()
            found = frame and self.focused(frame)
            if found is not None:
                seen.append((found.getRoleName(), found.name))
                self.assertTrue(self.on_screen(frame, found), "%r is off screen" % found.name)
                if self.matches(found, name, role):
                    return found
            desktop.key("Tab")
        raise AssertionError('Tab never reached %s %r; it reached %s' % (role, name, seen))

    def test_dashboard_with_the_keyboard(self):
        with self.scene() as desktop:
            home = desktop.home()
            apps = self.start_apps(desktop, home, 9)
            lumora = desktop.launch(home)
            frame = lambda: desktop.showing_frame(lumora.pid, "Lumora")
            names = [name for name, _ in apps]
            # Listed, whether or not scrolled into view.
            listed = lambda name: frame() and desktop.find_accessible(frame(), name, "list item")
            for name in names[:6]:
                wait_until('the row "%s"' % name, lambda: listed(name))
            window = wait_until("the main window, active", lambda: desktop.active_main_window(lumora.pid))

            # The range: one stop, a radio group under the arrows.
            self.tab_to(desktop, frame, "5 min", "radio button")
            desktop.key("Right")
            hour = self.expect_focus(desktop, frame, "1 hour", "radio button")
            self.assertTrue(hour.getState().contains(atspi().STATE_CHECKED))

            # Quit the first app with Return: its row goes, the focus goes to the next row's Quit.
            first, first_app = apps[0]
            self.tab_to(desktop, frame, "Quit " + first, "push button")
            desktop.key("Return")
            self.assertEqual(first_app.wait(), CLOSED_BY_REQUEST)
            wait_until('the row "%s" to go' % first, lambda: not listed(first))
            second, second_app = apps[1]
            self.expect_focus(desktop, frame, "Quit " + second, "push button")

            # The Menu key opens the row's menu; Escape closes it and the focus comes back.
            desktop.key("Menu")
            wait_until('the menu item "Show %s"' % second,
                       lambda: desktop.main_window_accessible(lumora.pid, "Show " + second, "menu item"))
            desktop.window_shot(window, os.path.join(desktop.artifacts, "row-menu.png"))
            desktop.key("Escape")
            wait_until("the menu to close", lambda: not desktop.popup_menu(lumora.pid))
            self.expect_focus(desktop, frame, "Quit " + second, "push button")

            # Show from the menu brings the app's window forward.
            desktop.key("Menu", "Down", "Return")
            app_window = desktop.windows_of(second_app.pid)[0]
            wait_until("%s's window to come forward" % second, lambda: desktop.active_window() == app_window.id)
            desktop.activate_window(window)
            self.expect_focus(desktop, frame, "Quit " + second, "push button")

            # Shift+F10, then Force Quit, the menu's third item.
            desktop.key("shift+F10")
            wait_until('the menu item "Force Quit %s"' % second,
                       lambda: desktop.main_window_accessible(lumora.pid, "Force Quit " + second, "menu item"))
            desktop.key("Down", "Down", "Down", "Return")
            self.assertEqual(second_app.wait(), -signal.SIGKILL)
            third = names[2]
            self.expect_focus(desktop, frame, "Quit " + third, "push button")

            # More than six apps are left: the link shows them all and stays in view.
            self.tab_to(desktop, frame, lambda name: name.startswith("Show all "), "push button")
            desktop.key("Return")
            self.expect_focus(desktop, frame, "Show fewer", "push button")
            wait_until('the row "%s"' % names[-1], lambda: listed(names[-1]))
            desktop.window_shot(window, os.path.join(desktop.artifacts, "show-all.png"))
            self.assertEqual(lumora.output(), "")

    def test_panel_with_the_keyboard(self):
        with self.scene() as desktop:
            home = desktop.home()
            apps = self.start_apps(desktop, home, 2)
            lumora = desktop.launch(home)
            main = wait_until("the main window", lambda: desktop.main_window(lumora.pid))
            desktop.close_window(main)
            wait_until("the main window to close", lambda: not desktop.main_window(lumora.pid))
            icon = wait_until("Lumora's icon in the tray", lambda: desktop.tray_icons(lumora.pid))[0]
            desktop.click(icon)
            wait_until("the panel", lambda: desktop.panel(lumora.pid))
            frame = lambda: next((w for w in desktop.accessible_windows(lumora.pid)
                                  if w.name == harness.PANEL_NAME and showing(w)), None)
            wait_until("the panel named %r" % harness.PANEL_NAME, frame)

            first, _ = apps[0]
            self.tab_to(desktop, frame, "Quit " + first, "push button")
            desktop.key("shift+F10")
            wait_until('the menu item "Show %s"' % first,
                       lambda: desktop.panel_accessible(lumora.pid, "Show " + first, "menu item"))
            desktop.key("Escape")
            self.expect_focus(desktop, frame, "Quit " + first, "push button")
            self.assertTrue(desktop.panel(lumora.pid), "Escape closes the menu, not the panel")

            self.tab_to(desktop, frame, "Open Lumora", "push button")
            desktop.key("Return")
            wait_until("the main window, active", lambda: desktop.active_main_window(lumora.pid))
            self.assertEqual(lumora.output(), "")


if __name__ == "__main__":
    unittest.main()
