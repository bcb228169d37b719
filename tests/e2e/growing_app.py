#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A stand-in application whose memory grows steadily: it holds START MiB of private
memory, every page written, and from then on adds RATE MiB a minute, a MiB at a
time, until it is ended. Prints "ready" once it holds START MiB.

Usage: growing_app.py START RATE
"""
import sys
import time

MIB = 1 << 20
start, rate = int(sys.argv[1]), float(sys.argv[2])
held = [b"\xa5" * MIB for _ in range(start)]
began = time.monotonic()
print("ready", flush=True)
while True:
    while len(held) < start + rate * (time.monotonic() - began) / 60:
        held.append(b"\xa5" * MIB)
    time.sleep(0.5)
