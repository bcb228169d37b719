#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Stands in for a screen reader on the accessibility bus: it listens to the
events a screen reader listens to, so programs send them as they would with
one running, and asks each event's source for its name and role as a screen
reader does. Runs until it is ended.
"""
import pyatspi

EVENTS = [
    "focus:",
    "window:",
    "object:state-changed",
    "object:property-change",
    "object:text-changed",
    "object:text-caret-moved",
    "object:children-changed",
    "object:value-changed",
    "object:selection-changed",
    "object:active-descendant-changed",
    "object:bounds-changed",
]


def on_event(event):
    try:
        event.source.name
        event.source.getRole()
    except Exception:
        pass  # the source may be gone already


pyatspi.Registry.registerEventListener(on_event, *EVENTS)
pyatspi.Registry.start()
