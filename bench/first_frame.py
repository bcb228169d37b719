#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Launch-to-first-frame time of a window, measured from outside the program.

Usage: first_frame.py TITLE COMMAND...   (on a running X display)

Watches the root window for new top-level windows, attaches an X DAMAGE
monitor to each one as it is created, and reports the time from launching
COMMAND to the first drawing into a window whose title is TITLE. The program
is ended afterwards. Prints the milliseconds on stdout.
"""
import os
import signal
import subprocess
import sys
import time

from Xlib import X, display
from Xlib.ext import damage

DEADLINE_S = 20.0


def window_title(win):
    try:
        name = win.get_full_property(win.display.get_atom("_NET_WM_NAME"),
                                     win.display.get_atom("UTF8_STRING"))
        if name:
            return name.value.decode("utf-8", "replace")
        return win.get_wm_name() or ""
    except Exception:
        return ""


def main():
    title, command = sys.argv[1], sys.argv[2:]
    disp = display.Display()
    # A window may be gone before its DAMAGE monitor is made (Qt's short-lived
    # probe windows): such errors are expected and say nothing about the frame.
    disp.set_error_handler(lambda error, request: None)
    if not disp.has_extension("DAMAGE"):
        sys.exit("X server has no DAMAGE extension")
    disp.damage_query_version()
    root = disp.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    disp.sync()

    watched = {}
    started = time.monotonic()
    proc = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    elapsed_ms = None
    try:
        while time.monotonic() - started < DEADLINE_S and elapsed_ms is None:
            if not disp.pending_events():
                time.sleep(0.001)
                continue
            event = disp.next_event()
            if event.type == X.CreateNotify:
                win = event.window
                try:
                    win.damage_create(damage.DamageReportNonEmpty)
                    watched[win.id] = win
                except Exception:
                    pass
            elif event.type == disp.extension_event.DamageNotify:
                win = watched.get(event.drawable.id)
                if win is not None and window_title(win) == title:
                    elapsed_ms = (time.monotonic() - started) * 1000.0
    finally:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
    if elapsed_ms is None:
        sys.exit("no frame within %.0f s" % DEADLINE_S)
    print("%.0f" % elapsed_ms)


if __name__ == "__main__":
    main()
