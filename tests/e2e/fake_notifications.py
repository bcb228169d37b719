# SPDX-FileCopyrightText: 2026 The Lumora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A stand-in desktop notification server for the tests.

Owns org.freedesktop.Notifications on the session bus (DBUS_SESSION_BUS_ADDRESS),
answers Notify with a new id, or the id it replaces, and appends each call as a
JSON line to the file named by its argument. Prints "ready" once it owns the name.
Actions are invoked by sending its ActionInvoked signal from anywhere on the bus.
"""
import json
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"


class Server(dbus.service.Object):
    def __init__(self, bus, log_path):
        super().__init__(bus, PATH)
        self.log_path = log_path
        self.last_id = 0

    @dbus.service.method(NAME, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app_name, replaces_id, icon, summary, body, actions, hints, timeout):
        if replaces_id:
            notification_id = int(replaces_id)
        else:
            self.last_id += 1
            notification_id = self.last_id
        record = {"id": notification_id, "app_name": str(app_name), "replaces_id": int(replaces_id),
                  "summary": str(summary), "body": str(body), "actions": [str(a) for a in actions],
                  "urgency": int(hints.get("urgency", 1)), "icon": str(icon),
                  "desktop_entry": str(hints.get("desktop-entry", ""))}
        with open(self.log_path, "a") as log:
            log.write(json.dumps(record) + "\n")
        return notification_id

    @dbus.service.method(NAME, in_signature="u")
    def CloseNotification(self, notification_id):
        pass

    @dbus.service.method(NAME, out_signature="as")
    def GetCapabilities(self):
        return ["actions", "body"]

    @dbus.service.method(NAME, out_signature="ssss")
    def GetServerInformation(self):
        return ("fake", "Lumora tests", "1", "1.2")


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    server = Server(bus, sys.argv[1])
    name = dbus.service.BusName(NAME, bus, do_not_queue=True)
    print("ready", flush=True)
    GLib.MainLoop().run()
    del server, name


if __name__ == "__main__":
    main()
