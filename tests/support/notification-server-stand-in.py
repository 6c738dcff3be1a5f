#!/usr/bin/env python3
# A stand-in for the desktop's notification server, run under dbus-run-session: it owns
# org.freedesktop.Notifications on that session bus, answers the server's methods and writes every Notify
# call's summary and body as one JSON line to the record file. Once it owns the name it writes the bus
# address to the ready file, so that the test can connect to the same bus.
#
# Usage: notification-server-stand-in.py RECORD_FILE READY_FILE (it runs until its standard input closes)
import json
import os
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

INTERFACE = "org.freedesktop.Notifications"


class NotificationServer(dbus.service.Object):
    def __init__(self, bus, record_path):
        super().__init__(bus, "/org/freedesktop/Notifications")
        self.record_path = record_path
        self.count = 0

    @dbus.service.method(INTERFACE, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, application, replaces_id, icon, summary, body, actions, hints, timeout):
        self.count += 1
        with open(self.record_path, "a", encoding="utf-8") as record:
            record.write(json.dumps({"application": str(application), "summary": str(summary),
                                     "body": str(body)}) + "\n")
        return dbus.UInt32(self.count)

    @dbus.service.method(INTERFACE, in_signature="", out_signature="as")
    def GetCapabilities(self):
        return ["body"]

    @dbus.service.method(INTERFACE, in_signature="", out_signature="ssss")
    def GetServerInformation(self):
        return ("stand-in", "tests", "1.0", "1.2")

    @dbus.service.method(INTERFACE, in_signature="u", out_signature="")
    def CloseNotification(self, notification_id):
        pass


def stop(loop):
    loop.quit()
    return False


def main():
    record_path, ready_path = sys.argv[1], sys.argv[2]
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName(INTERFACE, bus, do_not_queue=True)
    server = NotificationServer(bus, record_path)
    with open(ready_path + ".part", "w", encoding="utf-8") as ready:
        ready.write(os.environ.get("DBUS_SESSION_BUS_ADDRESS", ""))
    os.replace(ready_path + ".part", ready_path)
    loop = GLib.MainLoop()
    # The test ends the server by closing its standard input; one that dies leaves none behind for long.
    GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP | GLib.IO_ERR, lambda *args: stop(loop))
    GLib.timeout_add_seconds(300, loop.quit)
    loop.run()
    del name, server


if __name__ == "__main__":
    main()
