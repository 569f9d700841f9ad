#!/usr/bin/python3
"""A GlobalShortcuts portal for the tests, on the bus DBUS_SESSION_BUS_ADDRESS names.

Owns org.freedesktop.portal.Desktop and answers CreateSession and BindShortcuts as the
portal does (a Response signal on the request object). The test drives it through
org.kopino.MockPortal: Activate(session, id) emits Activated; Record() lists what happened
since the last Reset(), one line each: "bind SESSION ID=TRIGGER,..." and "close SESSION". Prints "ready" once it owns
its name.
"""
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

SHORTCUTS = "org.freedesktop.portal.GlobalShortcuts"
PATH = "/org/freedesktop/portal/desktop"


def sender_part(sender):
    return sender[1:].replace(".", "_")


class Request(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, response, results):
        pass


class Session(dbus.service.Object):
    def __init__(self, bus, path, portal):
        super().__init__(bus, path)
        self.path, self.portal = path, portal

    @dbus.service.method("org.freedesktop.portal.Session", in_signature="", out_signature="")
    def Close(self):
        self.portal.record.append("close " + self.path)
        self.remove_from_connection()


class Portal(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, PATH)
        self.bus, self.record = bus, []

    def respond(self, sender, token, results):
        request = Request(self.bus, "%s/request/%s/%s" % (PATH, sender_part(sender), token))

        def answer():
            request.Response(dbus.UInt32(0), dbus.Dictionary(results, signature="sv"))
            request.remove_from_connection()
            return False

        GLib.idle_add(answer)
        return request.__dbus_object_path__

    @dbus.service.method(SHORTCUTS, in_signature="a{sv}", out_signature="o",
                         sender_keyword="sender")
    def CreateSession(self, options, sender):
        session = "%s/session/%s/%s" % (PATH, sender_part(sender), options["session_handle_token"])
        Session(self.bus, session, self)
        return self.respond(sender, options["handle_token"], {"session_handle": session})

    @dbus.service.method(SHORTCUTS, in_signature="oa(sa{sv})sa{sv}", out_signature="o",
                         sender_keyword="sender")
    def BindShortcuts(self, session, shortcuts, parent_window, options, sender):
        bound = ",".join("%s=%s" % (i, p.get("preferred_trigger", "")) for i, p in shortcuts)
        self.record.append("bind %s %s" % (session, bound))
        return self.respond(sender, options["handle_token"], {"shortcuts": shortcuts})

    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Activated(self, session, shortcut_id, timestamp, options):
        pass

    @dbus.service.method("org.kopino.MockPortal", in_signature="os", out_signature="")
    def Activate(self, session, shortcut_id):
        self.Activated(session, shortcut_id, dbus.UInt64(0), dbus.Dictionary({}, signature="sv"))

    @dbus.service.method("org.kopino.MockPortal", in_signature="", out_signature="")
    def Reset(self):
        self.record = []

    @dbus.service.method("org.kopino.MockPortal", in_signature="", out_signature="s")
    def Record(self):
        return "".join(line + "\n" for line in self.record)


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    portal = Portal(bus)
    name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus)  # owned while kept
    print("ready", flush=True)
    GLib.MainLoop().run()
    return portal, name


if __name__ == "__main__":
    sys.exit(main())
