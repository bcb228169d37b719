#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A stand-in application that runs out of memory on cue: it holds MEBIBYTES of
private memory, every page written, and on SIGUSR1 keeps taking more until the
kernel ends it.

Usage: memory_hog.py MEBIBYTES
"""
import signal
import sys

ballast = [b"\xa5" * (int(sys.argv[1]) << 20)]


def grow(signum, frame):
    while True:
        ballast.append(b"\xa5" * (16 << 20))


signal.signal(signal.SIGUSR1, grow)
while True:
    signal.pause()
