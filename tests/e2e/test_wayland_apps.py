#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Quit and Show for applications on a wlroots compositor (sway). A native
Wayland application has no X11 window: its Quit asks the compositor to close its
toplevel, found by app_id, so it ends on its own terms, and Show brings that
toplevel forward. A windowless GApplication is asked through its own "quit"
action on the session bus. A signal is only the last resort."""
import os
import shutil
import uuid

import wayland_desktop
from harness import wait_until
from wayland_desktop import LUMORA_APP_ID, NATIVE_CLIENT, ended_as

ICON = "/usr/share/icons/Adwaita/48x48/legacy/accessories-text-editor.png"
SKETCH_ENTRY = "[Desktop Entry]\nType=Application\nName=Sketch\nExec=sketch\nIcon=%s\n" % ICON
# An entry that claims Lumora's app_id as its windows' class.
MIMIC_ENTRY = ("[Desktop Entry]\nType=Application\nName=Mimic\nExec=mimic\nStartupWMClass=%s\nIcon=%s\n"
               % (LUMORA_APP_ID, ICON))
JOTTER_ENTRY = "[Desktop Entry]\nType=Application\nName=Jotter\nExec=jotter\nIcon=%s\n" % ICON
PINBOARD_ENTRY = ("[Desktop Entry]\nType=Application\nName=Pinboard\nExec=pinboard\nDBusActivatable=true\n"
                  "Icon=%s\n" % ICON)
MIB = 120  # well above the 30 MiB an application needs to be listed
GAPPLICATION_CLIENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gapplication_client.py")


class WaylandApps(wayland_desktop.SwayTest):
    def start_lumora(self, desktop, home, app_name):
        lumora = desktop.launch(home)
        wait_until('the row "%s" in the dashboard' % app_name,
                   lambda: desktop.main_window_accessible(lumora.pid, app_name, "list item"))
        return lumora

    def start_sketch(self, desktop, home):
        sketch, report = desktop.native_client(home.add_application("sketch.desktop", SKETCH_ENTRY),
                                               "sketch", "Sketch", MIB)
        wait_until("the Sketch toplevel", lambda: desktop.toplevel_of(sketch.pid, "sketch"))
        return sketch, report

    def test_quit_asks_a_native_window_to_close(self):
        with self.scene() as desktop:
            home = desktop.home()
            sketch, report = self.start_sketch(desktop, home)
            lumora = self.start_lumora(desktop, home, "Sketch")
            desktop.screenshot("row")

            desktop.press(wait_until('the button "Quit Sketch"', lambda: desktop.main_window_accessible(
                lumora.pid, "Quit Sketch", "push button")))
            self.assertEqual(wait_until("Sketch to end", lambda: ended_as(report)), "asked to close")
            sketch.wait()
            wait_until('the row "Sketch" to go', lambda: not desktop.main_window_accessible(
                lumora.pid, "Sketch", "list item"))
            self.assertEqual(lumora.output(), "")

    def test_quit_leaves_another_instances_window_alone(self):
        # Both windows say app_id "sketch": closing by app_id would close both, so
        # the quit falls through to the signal, to the one process only.
        with self.scene() as desktop:
            home = desktop.home()
            quitting, quitting_report = self.start_sketch(desktop, home)
            staying, staying_report = self.start_sketch(desktop, home)

            desktop.app_action(home, "quit", quitting.pid, "sketch.desktop")
            self.assertEqual(wait_until("the one Sketch to end", lambda: ended_as(quitting_report)), "signalled")
            quitting.wait()
            self.assertIsNotNone(desktop.toplevel_of(staying.pid, "sketch"))
            self.assertIsNone(ended_as(staying_report))

    def test_quit_leaves_the_toplevels_of_other_rows_alone(self):
        # A toplevel says no pid. When another row runs the same program (a second
        # profile) or its entry claims the same app_id, the row's own toplevel cannot
        # be told from the other's: Quit closes neither and signals the row's process.
        with self.scene() as desktop:
            home = desktop.home()
            run = uuid.uuid4().hex[:6]
            editor = shutil.copy(NATIVE_CLIENT, os.path.join(desktop.tmp, "editor" + run))
            entry = "[Desktop Entry]\nType=Application\nName=%s\nExec=%s\nIcon=%s\n%s"
            notes_id = "org.example.Notes" + run
            cases = (  # what; the quitting row's id, entry, app_id, program; the other row's
                ("profiles of one program",
                 ("org.example.EditorWork", entry % ("Editor (Work profile)", editor + " --profile work", ICON, ""),
                  "editor" + run, editor),
                 ("org.example.Editor", entry % ("Editor", editor, ICON, ""), "editor" + run, editor)),
                ("another entry claiming the app_id",
                 ("org.example.Notes", entry % ("Notes", "notes" + run, ICON, ""), notes_id, NATIVE_CLIENT),
                 ("org.example.Mail", entry % ("Mail", "mail" + run, ICON, "StartupWMClass=%s\n" % notes_id),
                  notes_id, NATIVE_CLIENT)),
            )
            for what, quitting_row, staying_row in cases:
                with self.subTest(what):
                    quitting, quitting_report, quitting_app_id, quitting_id = self.start_native(
                        desktop, home, run, *quitting_row)
                    staying, staying_report, staying_app_id, _ = self.start_native(desktop, home, run, *staying_row)
                    wait_until("both toplevels", lambda: desktop.toplevel_of(quitting.pid, quitting_app_id)
                               and desktop.toplevel_of(staying.pid, staying_app_id))

                    desktop.app_action(home, "quit", quitting.pid, quitting_id)
                    self.assertEqual(wait_until("the row's process to end", lambda: ended_as(quitting_report)),
                                     "signalled")
                    quitting.wait()
                    self.assertIsNotNone(desktop.toplevel_of(staying.pid, staying_app_id))
                    self.assertIsNone(ended_as(staying_report))
                    staying.stop()

    def start_native(self, desktop, home, run, id_stem, entry, app_id, program):
        desktop_id = id_stem + run + ".desktop"
        client, report = desktop.native_client(home.add_application(desktop_id, entry), app_id, id_stem, MIB, program)
        return client, report, app_id, desktop_id

    def test_quit_never_closes_lumoras_window(self):
        with self.scene() as desktop:
            home = desktop.home()
            mimic, report = desktop.native_client(home.add_application("mimic.desktop", MIMIC_ENTRY),
                                                  "mimic", "Mimic", MIB)
            wait_until("the Mimic toplevel", lambda: desktop.toplevel_of(mimic.pid, "mimic"))
            lumora = self.start_lumora(desktop, home, "Mimic")

            desktop.press(wait_until('the button "Quit Mimic"', lambda: desktop.main_window_accessible(
                lumora.pid, "Quit Mimic", "push button")))
            self.assertEqual(wait_until("Mimic to end", lambda: ended_as(report)), "asked to close")
            mimic.wait()
            self.assertIsNotNone(desktop.toplevel_of(lumora.pid, LUMORA_APP_ID))
            self.assertEqual(lumora.output(), "")

    def test_show_brings_a_native_window_forward(self):
        with self.scene() as desktop:
            home = desktop.home()
            sketch, _ = self.start_sketch(desktop, home)
            lumora = self.start_lumora(desktop, home, "Sketch")
            wait_until("Lumora's window to have the focus",
                       lambda: (desktop.focused() or {}).get("app_id") == LUMORA_APP_ID)

            desktop.app_action(home, "show", sketch.pid, "sketch.desktop")
            wait_until("Sketch to have the focus", lambda: (desktop.focused() or {}).get("pid") == sketch.pid)
            desktop.screenshot("shown")
            self.assertEqual(lumora.output(), "")

    def test_show_leaves_another_instances_window_alone(self):
        # Both windows say app_id "sketch": raising by app_id could raise the other
        # instance's, so Show raises neither and the focus stays where it was.
        with self.scene() as desktop:
            home = desktop.home()
            shown, _ = self.start_sketch(desktop, home)
            self.start_sketch(desktop, home)
            lumora = self.start_lumora(desktop, home, "Sketch")
            wait_until("Lumora's window to have the focus",
                       lambda: (desktop.focused() or {}).get("app_id") == LUMORA_APP_ID)

            desktop.app_action(home, "show", shown.pid, "sketch.desktop")
            self.assertEqual((desktop.focused() or {}).get("app_id"), LUMORA_APP_ID)
            self.assertEqual(lumora.output(), "")

    def test_show_activates_a_dbus_activatable_application(self):
        with self.scene() as desktop:
            home = desktop.home()
            activations = os.path.join(desktop.tmp, "pinboard.activations")
            pinboard = desktop.launch_app(home.add_application("org.example.Pinboard.desktop", PINBOARD_ENTRY),
                                          ["/usr/bin/python3", GAPPLICATION_CLIENT, "org.example.Pinboard", str(MIB),
                                           os.path.join(desktop.tmp, "pinboard.ended"), activations], "pinboard")
            wait_until("Pinboard on the session bus", lambda: desktop.bus_has("org.example.Pinboard"))
            wait_until("Pinboard's own activation as it starts", lambda: activation_count(activations) == 1)

            desktop.app_action(home, "show", pinboard.pid, "org.example.Pinboard.desktop")
            wait_until("Pinboard to be activated again", lambda: activation_count(activations) == 2)

    def test_quit_runs_a_gapplications_quit_action(self):
        with self.scene() as desktop:
            home = desktop.home()
            report = os.path.join(desktop.tmp, "jotter.ended")
            jotter = desktop.launch_app(home.add_application("org.example.Jotter.desktop", JOTTER_ENTRY),
                                        ["/usr/bin/python3", GAPPLICATION_CLIENT, "org.example.Jotter", str(MIB),
                                         report], "jotter")
            wait_until("Jotter on the session bus", lambda: desktop.bus_has("org.example.Jotter"))
            lumora = self.start_lumora(desktop, home, "Jotter")

            desktop.press(wait_until('the button "Quit Jotter"', lambda: desktop.main_window_accessible(
                lumora.pid, "Quit Jotter", "push button")))
            self.assertEqual(wait_until("Jotter to end", lambda: ended_as(report)), "asked to quit")
            self.assertEqual(jotter.wait(), 0)
            self.assertEqual(lumora.output(), "")


def activation_count(path):
    try:
        with open(path) as f:
            return len(f.read().splitlines())
    except FileNotFoundError:
        return 0


if __name__ == "__main__":
    wayland_desktop.main()
