#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A FIFO where Lumora keeps its own files holds nothing up: with one as the store,
Lumora starts, sets it aside and stores its history anew; with one as the autostart
entry, the tray menu, which shows whether that entry is there, opens at once. In
both cases nothing ever writes to the FIFO, and the menu must open within a second
of the click."""
import glob
import os
import unittest

import harness
from harness import wait_until

APP_ID = "io.github.lumora.Lumora"
MENU_DEADLINE_S = 1.0


class FifoOwnFiles(harness.DesktopTest):
    def menu_opens(self, desktop, lumora):
        icon = wait_until("Lumora's icon in the tray", lambda: desktop.tray_icons(lumora.pid))[0]
        x, y, width, height = desktop.geometry(icon)
        desktop.click_at(x + width // 2, y + height // 2, button=3)
        wait_until("the tray menu", lambda: desktop.popup_menu(lumora.pid), timeout=MENU_DEADLINE_S)
        desktop.screenshot("menu")
        desktop.key("Escape")
        wait_until("the menu to close", lambda: not desktop.popup_menu(lumora.pid))

    def test_a_fifo_as_the_store_is_set_aside_and_lumora_starts(self):
        with self.scene() as desktop:
            home = desktop.home()
            os.mkfifo(home.settings_file)
            lumora = desktop.launch(home)
            wait_until("the main window", lambda: desktop.main_window(lumora.pid))
            self.menu_opens(desktop, lumora)
            self.assertTrue(os.path.isfile(home.settings_file))
            wait_until("a minute stored anew", lambda: home.stored_json("minutes"))
            self.assertEqual(len(glob.glob(home.settings_file + ".not-a-file-*")), 1)
            self.assertEqual(lumora.output(), "")

    def test_a_fifo_as_the_autostart_entry_leaves_the_menu_free(self):
        with self.scene() as desktop:
            home = desktop.home()
            entry = os.path.join(home.config, "autostart", APP_ID + ".desktop")
            os.makedirs(os.path.dirname(entry))
            os.mkfifo(entry)
            lumora = desktop.launch(home)
            wait_until("the main window", lambda: desktop.main_window(lumora.pid))
            self.menu_opens(desktop, lumora)
            # Opening it again: the GUI thread was not left waiting in the FIFO.
            self.menu_opens(desktop, lumora)
            self.assertEqual(lumora.output(), "")


if __name__ == "__main__":
    unittest.main()
