#!/usr/bin/python3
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
