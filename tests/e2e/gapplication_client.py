#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A stand-in GApplication without windows for the end-to-end tests: it owns its
application id on the session bus, exports a "quit" action there (org.gtk.Actions),
holds a given amount of private memory, and writes how it ended to REPORT:
"asked to quit" when its quit action runs, "signalled" on SIGTERM. Each time it is
activated (once as it starts, then on org.freedesktop.Application.Activate) it adds
a line to ACTIVATIONS, when given.

Usage: gapplication_client.py APP_ID MEBIBYTES REPORT [ACTIVATIONS]
"""
import signal
import sys

import gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402


def main():
    app_id, mebibytes, report = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    activations = sys.argv[4] if len(sys.argv) > 4 else None
    ballast = b"\xa5" * (mebibytes << 20)  # every page written, so it is resident
    app = Gio.Application(application_id=app_id, flags=Gio.ApplicationFlags.FLAGS_NONE)

    def end(how):
        with open(report, "w") as f:
            f.write(how)
        app.release()

    quit_action = Gio.SimpleAction.new("quit", None)
    quit_action.connect("activate", lambda action, parameter: end("asked to quit"))
    app.add_action(quit_action)

    def activated(app):
        if activations:
            with open(activations, "a") as f:
                f.write("activated\n")

    app.connect("activate", activated)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, lambda: end("signalled") or False)
    app.hold()
    app.run([])
    del ballast


if __name__ == "__main__":
    main()
