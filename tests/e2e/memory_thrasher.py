#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A program thrashing for memory: it reads random pages of FILE, mapped whole,
for ever. Several of them in a memory cgroup smaller than their files together
keep the kernel evicting and reading back each other's pages, so the group
stalls on memory however much the machine has free.

Usage: memory_thrasher.py FILE
"""
import mmap
import os
import random
import sys

fd = os.open(sys.argv[1], os.O_RDONLY)
pages = os.fstat(fd).st_size // mmap.PAGESIZE
mapped = mmap.mmap(fd, 0, prot=mmap.PROT_READ)
while True:
    mapped[random.randrange(pages) * mmap.PAGESIZE]
