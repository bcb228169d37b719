#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Lumora speaks the user's language: under a German or Spanish locale its texts
come from the shipped catalogues, amounts carry the locale's decimal comma and
the chart's times the locale's 24-hour clock."""
import json
import os
import re
import unittest

import harness
from harness import wait_until

GIB = 1 << 30

# What each language shows: a button, the savings tile for 1.5 GB freed, the chart's summary.
LANGUAGES = {
    "de_DE.UTF-8": {"button": "Speicher freigeben", "freed": "1,5 GB",
                    "summary": "Letzte 1 Bereinigung: 1,5 GB freigegeben, beste 1,5 GB",
                    "title": "Speicher im Zeitverlauf"},
    "es_ES.UTF-8": {"button": "Liberar memoria", "freed": "1,5 GB",
                    "summary": "Última 1 limpieza: 1,5 GB liberados, la mejor 1,5 GB",
                    "title": "Memoria a lo largo del tiempo"},
}


class Languages(harness.DesktopTest):
    def run_in(self, lang, shows):
        with self.scene() as desktop:
            home = desktop.home()
            now = harness.seconds_since_2001()
            # One settings file holds both lists: each store_json writes it anew.
            entries = {"cleanups": [{"date": now - 600, "freed": 3 * GIB // 2}],
                       "minutes": [{"date": now - 60 * ago, "usedPct": 40 + ago % 7} for ago in range(90, 0, -1)]}
            blobs = ["%s=\"@ByteArray(%s)\"" % (key, json.dumps(value, separators=(",", ":")).replace('"', '\\"'))
                     for key, value in entries.items()]
            home.write_settings("[General]\n" + "\n".join(blobs) + "\n")
            lumora = desktop.launch(home, env={"LANG": lang, "LC_ALL": "", "LANGUAGE": ""})
            window = wait_until("the main window", lambda: desktop.main_window(lumora.pid))
            # Whether or not scrolled into view.
            find = lambda name, role: desktop.find_accessible(desktop.showing_frame(lumora.pid, "Lumora"), name, role)
            wait_until('the button "%s"' % shows["button"], lambda: find(shows["button"], "push button"))
            wait_until('the amount "%s"' % shows["freed"], lambda: find(shows["freed"], None))
            wait_until("the savings chart described as %r" % shows["summary"],
                       lambda: shows["summary"] in self.chart_descriptions(desktop, lumora))
            self.assertTrue(find(shows["title"], "label"), shows["title"])

            # The range of an hour: its time labels on the locale's 24-hour clock.
            desktop.press(wait_until("the second range", lambda: self.range_button(desktop, lumora, 1)))
            times = wait_until("the chart's times", lambda: self.times(desktop, lumora))
            self.assertTrue(all(re.fullmatch(r"\d{1,2}:\d\d", t) for t in times), times)
            desktop.window_shot(window, os.path.join(desktop.artifacts, "dashboard-%s.png" % lang.split(".")[0]))
            self.assertEqual(lumora.output(), "")

    def chart_descriptions(self, desktop, lumora):
        frame = desktop.showing_frame(lumora.pid, "Lumora")
        return [a.get_description() for a in self.all(frame) if a.getRoleName() == "chart"] if frame else []

    def range_button(self, desktop, lumora, index):
        frame = desktop.showing_frame(lumora.pid, "Lumora")
        buttons = [a for a in self.all(frame) if a.getRoleName() == "radio button"] if frame else []
        return buttons[index] if len(buttons) > index else None

    def all(self, root):
        stack, found = [root], []
        while stack:
            node = stack.pop()
            if node is None:
                continue
            found.append(node)
            stack.extend(node[i] for i in range(node.childCount))
        return found

    def times(self, desktop, lumora):
        frame = desktop.showing_frame(lumora.pid, "Lumora")
        if frame is None:
            return None
        labels = [a.name for a in self.all(frame) if a.getRoleName() == "label" and re.search(r"\d:\d\d", a.name or "")]
        return labels or None

    def test_german(self):
        self.run_in("de_DE.UTF-8", LANGUAGES["de_DE.UTF-8"])

    def test_spanish(self):
        self.run_in("es_ES.UTF-8", LANGUAGES["es_ES.UTF-8"])


if __name__ == "__main__":
    unittest.main()
