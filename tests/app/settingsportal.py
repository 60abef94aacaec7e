#!/usr/bin/python3
"""A stand-in for the desktop's settings portal (org.freedesktop.portal.Settings
on the session bus), as the tests' desktops have it. It answers the settings
given on its command line, and an unset one with the portal's NotFound
error. For each line KEY=VALUE on its standard input it changes that
setting, tells it with SettingChanged and prints "changed". It prints
"ready" once it owns the portal's name, and ends with its standard input,
giving the name up.

Usage: settingsportal.py [--version 1|2] [--fail | --silent | --late] [KEY=VALUE | KEY:=TEXT...]
  KEY        color-scheme or contrast (numbers), high-contrast (true or false)
  KEY:=TEXT  a value of any type, as a real portal ought not to give it, in
             GLib's text format: '1', true, int32 1, 1.0, <uint32 1> (a
             variant holding it)
  --version  1: a portal without ReadOne, whose Read answers a variant in a
             variant, as portals before version 2 do; 2 (the default): both
  --fail     every reading is answered with an error
  --silent   no reading is ever answered
  --late     each reading is answered as the settings stood when it was
             asked, but only once the line "answer" comes on standard input;
             it prints "held" as it holds one and "answered" once it has
             sent them
"""

import argparse
import os
import sys

from gi.repository import Gio, GLib

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
INTERFACE = "org.freedesktop.portal.Settings"

# key: (namespace, D-Bus type)
KEYS = {
    "color-scheme": ("org.freedesktop.appearance", "u"),
    "contrast": ("org.freedesktop.appearance", "u"),
    "high-contrast": ("org.gnome.desktop.a11y.interface", "b"),
}

READ_ONE = """
    <method name="ReadOne">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>"""

INTROSPECTION = """
<node>
  <interface name="org.freedesktop.portal.Settings">
    <method name="ReadAll">
      <arg type="as" name="namespaces" direction="in"/>
      <arg type="a{sa{sv}}" name="value" direction="out"/>
    </method>
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>%s
    <signal name="SettingChanged">
      <arg type="s" name="namespace"/>
      <arg type="s" name="key"/>
      <arg type="v" name="value"/>
    </signal>
    <property name="version" type="u" access="read"/>
  </interface>
</node>
"""


def parse_setting(text):
    typed = ":=" in text
    key, _, value = text.partition(":=" if typed else "=")
    if key not in KEYS:
        raise SystemExit(f"settingsportal: no such setting {key!r}")
    namespace, kind = KEYS[key]
    if typed:
        return (namespace, key), GLib.Variant.parse(None, value, None, None)
    parsed = value == "true" if kind == "b" else int(value)
    return (namespace, key), GLib.Variant(kind, parsed)


class Portal:
    def __init__(self, version, fail, silent, late, settings):
        self.version = version
        self.fail = fail
        self.silent = silent
        self.late = late
        self.unanswered = []
        self.held = []
        self.settings = dict(settings)
        self.connection = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        node = Gio.DBusNodeInfo.new_for_xml(INTROSPECTION % (READ_ONE if version >= 2 else ""))
        self.connection.register_object(PATH, node.interfaces[0], self.method_call, self.get_property, None)
        owned = self.connection.call_sync(
            "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
            GLib.Variant("(su)", (NAME, 4)), GLib.VariantType("(u)"), Gio.DBusCallFlags.NONE, -1, None)
        if owned.unpack()[0] != 1:
            raise SystemExit(f"settingsportal: {NAME} is owned already")

    def method_call(self, _connection, _sender, _path, _interface, method, parameters, invocation):
        if self.silent:
            # Kept, so that no reply goes out when it is freed.
            self.unanswered.append(invocation)
            return
        if self.fail:
            invocation.return_dbus_error("org.freedesktop.DBus.Error.Failed", "the stand-in fails on purpose")
            return
        reply = self.reply(method, parameters)
        if self.late:
            self.held.append((invocation, reply))
            print("held", flush=True)
            return
        reply(invocation)

    def reply(self, method, parameters):
        """The answer to a reading, as the settings stand now."""
        if method == "ReadAll":
            namespaces = parameters.unpack()[0]
            found = {}
            for (namespace, key), value in self.settings.items():
                if not namespaces or namespace in namespaces:
                    found.setdefault(namespace, {})[key] = value
            answer = GLib.Variant("(a{sa{sv}})", (found,))
            return lambda invocation: invocation.return_value(answer)
        setting = tuple(parameters.unpack())
        if setting not in self.settings:
            return lambda invocation: invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound",
                                                                   "Requested setting not found")
        value = self.settings[setting]
        if method == "Read":
            value = GLib.Variant("v", value)
        return lambda invocation: invocation.return_value(GLib.Variant("(v)", (value,)))

    def answer_held(self):
        for invocation, reply in self.held:
            reply(invocation)
        self.held = []
        self.connection.flush_sync(None)
        print("answered", flush=True)

    def get_property(self, _connection, _sender, _path, _interface, _name):
        return GLib.Variant("u", self.version)

    def change(self, line):
        (namespace, key), value = parse_setting(line)
        self.settings[(namespace, key)] = value
        self.connection.emit_signal(None, PATH, INTERFACE, "SettingChanged",
                                    GLib.Variant("(ssv)", (namespace, key, value)))
        self.connection.flush_sync(None)
        print("changed", flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--version", type=int, default=2, choices=(1, 2))
    parser.add_argument("--fail", action="store_true")
    parser.add_argument("--silent", action="store_true")
    parser.add_argument("--late", action="store_true")
    parser.add_argument("settings", nargs="*")
    arguments = parser.parse_args()

    portal = Portal(arguments.version, arguments.fail, arguments.silent, arguments.late,
                    map(parse_setting, arguments.settings))
    loop = GLib.MainLoop()
    pending = b""

    def on_input(fd, _condition):
        nonlocal pending
        data = os.read(fd, 4096)
        if not data:
            loop.quit()
            return False
        pending += data
        while b"\n" in pending:
            line, pending = pending.split(b"\n", 1)
            if line.strip() == b"answer":
                portal.answer_held()
            elif line.strip():
                portal.change(line.decode().strip())
        return True

    GLib.io_add_watch(sys.stdin.fileno(), GLib.PRIORITY_DEFAULT, GLib.IO_IN | GLib.IO_HUP, on_input)
    print("ready", flush=True)
    loop.run()


if __name__ == "__main__":
    main()
