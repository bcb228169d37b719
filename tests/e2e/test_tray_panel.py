#!/usr/bin/python3
"""The tray icon drops the panel below itself; a second click or a look elsewhere
puts it away."""
import unittest

import harness
from harness import wait_until


class TrayPanel(unittest.TestCase):
    def test_click_toggles_the_panel_and_focus_loss_hides_it(self):
        with harness.Desktop("tray-panel") as desktop:
            lumora = desktop.launch(desktop.home())
            window = wait_until("the main window", lambda: desktop.main_window(lumora.pid))
            icon = wait_until("Lumora's icon in the tray", lambda: desktop.tray_icons(lumora.pid))[0]

            desktop.click(icon)
            panel = wait_until("the panel", lambda: desktop.panel(lumora.pid))
            wait_until("the panel to take the focus", lambda: desktop.active_window() == panel.id)
            icon_x, icon_y, icon_width, icon_height = desktop.geometry(icon)
            x, y, width, _ = desktop.geometry(panel)
            self.assertGreater(y, icon_y + icon_height - 1)  # hangs below the icon...
            self.assertLessEqual(x, icon_x)                  # ...under it, inside the screen
            self.assertGreaterEqual(x + width, icon_x + icon_width)
            desktop.screenshot("panel")

            desktop.click(icon)
            wait_until("the panel to go on a second click", lambda: not desktop.panel(lumora.pid))

            desktop.click(icon)
            wait_until("the panel again", lambda: desktop.panel(lumora.pid))
            desktop.activate_window(window)
            wait_until("the panel to go when it loses the focus", lambda: not desktop.panel(lumora.pid))
            self.assertEqual(lumora.output(), "")


if __name__ == "__main__":
    unittest.main()
