#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A stand-in application for the end-to-end tests: it holds a given amount of
private memory, every page written, shows one top-level window and exits with a
given code when the window manager asks the window to close (WM_DELETE_WINDOW).

Usage: window_client.py TITLE MEBIBYTES EXIT_CODE
"""
import os
import sys

from Xlib import X, Xatom, display as xdisplay


def main():
    title, mebibytes, exit_code = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    # Filled with a non-zero byte, so every page is written and resident, not the
    # shared zero page an untouched allocation would map.
    ballast = b"\xa5" * (mebibytes << 20)

    x = xdisplay.Display()
    atom = x.intern_atom
    window = x.screen().root.create_window(0, 0, 360, 240, 0, X.CopyFromParent,
                                           background_pixel=x.screen().white_pixel)
    window.set_wm_name(title)
    window.set_wm_class(title.lower(), title)
    window.set_wm_protocols([atom("WM_DELETE_WINDOW")])
    window.change_property(atom("_NET_WM_PID"), Xatom.CARDINAL, 32, [os.getpid()])
    window.change_property(atom("_NET_WM_WINDOW_TYPE"), Xatom.ATOM, 32, [atom("_NET_WM_WINDOW_TYPE_NORMAL")])
    window.map()
    x.flush()

    while True:
        event = x.next_event()
        if (event.type == X.ClientMessage and event.client_type == atom("WM_PROTOCOLS")
                and event.data[1][0] == atom("WM_DELETE_WINDOW")):
            sys.exit(exit_code)


if __name__ == "__main__":
    main()
