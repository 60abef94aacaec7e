"""Reads a running program's windows through the accessibility bus (AT-SPI),
the way a screen reader does: every control's role, name, text and whether
it is showing, enabled and focused, with its place on the screen.

The program must run with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on the same
session bus as this module (x11session.sh gives both a private one).
"""

import collections
from dataclasses import dataclass

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from waiting import DEADLINE, Timeout, wait_until  # noqa: E402

# A program that hangs must not hang its reader for the bus's default 25 s.
Atspi.set_timeout(3000, 10000)


@dataclass(frozen=True)
class Control:
    role: str
    name: str
    text: str | None
    showing: bool
    enabled: bool
    focused: bool
    x: int
    y: int
    width: int
    height: int

    @property
    def centre(self):
        return self.x + self.width // 2, self.y + self.height // 2

    def __str__(self):
        flags = [flag for flag in ("showing", "enabled", "focused") if getattr(self, flag)]
        return f"{self.role} {self.name!r} text={self.text!r} {'/'.join(flags)} at {self.x},{self.y}"


def application(name, timeout=DEADLINE):
    """The accessible of the running program called name."""
    desktop = Atspi.get_desktop(0)

    def find():
        for index in range(desktop.get_child_count()):
            child = desktop.get_child_at_index(index)
            if child is not None and child.get_name() == name:
                return child
        return None

    return wait_until(find, f"the program {name!r} on the accessibility bus", timeout)


def windows(app):
    """The program's top-level windows, as (title, accessible) pairs."""
    app.clear_cache()
    found = []
    for index in range(app.get_child_count()):
        window = app.get_child_at_index(index)
        if window is not None:
            found.append((window.get_name(), window))
    return found


def window(app, title, timeout=DEADLINE):
    def find():
        return next((window for name, window in windows(app) if name == title), None)

    return wait_until(find, f"a window titled {title!r}", timeout)


def controls(window):
    """Every control inside the window, depth first, read afresh."""
    window.clear_cache()
    found = []
    _collect(window, found)
    return found


def _collect(accessible, found):
    for index in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(index)
        if child is None:
            continue
        found.append(_read(child))
        _collect(child, found)


def _read(accessible):
    states = accessible.get_state_set()
    interfaces = accessible.get_interfaces()
    text = None
    if "Text" in interfaces:
        text = Atspi.Text.get_text(accessible, 0, Atspi.Text.get_character_count(accessible))
    x = y = width = height = 0
    if "Component" in interfaces:
        extents = Atspi.Component.get_extents(accessible, Atspi.CoordType.SCREEN)
        x, y, width, height = extents.x, extents.y, extents.width, extents.height
    return Control(
        role=accessible.get_role_name(),
        name=accessible.get_name() or "",
        text=text,
        showing=states.contains(Atspi.StateType.SHOWING),
        enabled=states.contains(Atspi.StateType.ENABLED),
        focused=states.contains(Atspi.StateType.FOCUSED),
        x=x,
        y=y,
        width=width,
        height=height,
    )


def find(window, role, name):
    """The accessible itself (not its reading) of the control with this role and name."""
    window.clear_cache()
    pending = [window]
    while pending:
        accessible = pending.pop()
        for index in range(accessible.get_child_count()):
            child = accessible.get_child_at_index(index)
            if child is None:
                continue
            if child.get_role_name() == role and child.get_name() == name:
                return child
            pending.append(child)
    raise AssertionError(f"no {role} named {name!r}")


def do_action(accessible, action):
    """Sends the named action (a screen reader's "Press") and returns the bridge's answer."""
    names = [Atspi.Action.get_action_name(accessible, i) for i in range(Atspi.Action.get_n_actions(accessible))]
    assert action in names, f"{accessible.get_name()!r} offers {names}, not {action!r}"
    return Atspi.Action.do_action(accessible, names.index(action))


class Events:
    """What the program tells a screen reader, heard on the bus. Register
    before the program starts: it reads on start which events are listened
    for. Each event is kept as (type, role, name of its source, detail): the
    new state for a state change, the text for a text change, the child's
    role and name for a change of children."""

    def __init__(self, *types):
        self.heard = []
        self._listener = Atspi.EventListener.new(self._hear)
        for event_type in types:
            self._listener.register(event_type)

    def _hear(self, event):
        data = event.any_data
        if event.type.startswith("object:children-changed"):
            detail = (data.get_role_name(), data.get_name() or "")
        elif event.type.startswith("object:text-changed"):
            detail = data
        else:
            detail = event.detail1
        source = event.source
        try:
            role, name = source.get_role_name(), source.get_name() or ""
        except GLib.Error:
            # Gone before it was read, such as the error box's button.
            role, name = "gone", ""
        self.heard.append((event.type, role, name, detail))

    def wait_for(self, expected, what, timeout=DEADLINE):
        """Waits until every expected event (a Counter) has been heard since
        the last wait, and returns what was heard."""
        def missing():
            self._take_in()
            return expected - collections.Counter(self.heard)

        try:
            wait_until(lambda: not missing(), what, timeout, interval=0.02)
        except Timeout as timeout_error:
            raise Timeout(f"{timeout_error}; not heard: {sorted(missing().elements())}; heard: {self.heard}") from None
        heard, self.heard = self.heard, []
        return heard

    def clear(self):
        self._take_in()
        self.heard = []

    @staticmethod
    def _take_in():
        """Lets the events that have arrived reach _hear."""
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass


def listed_children(accessible):
    """The children a screen reader walks to, read afresh, as controls."""
    accessible.clear_cache()
    return [_read(child) for child in
            (accessible.get_child_at_index(index) for index in range(accessible.get_child_count()))
            if child is not None]


def listed_accessibles(accessible):
    """The children a screen reader walks to, read afresh, as accessibles to
    ask further questions of."""
    accessible.clear_cache()
    return [child for child in
            (accessible.get_child_at_index(index) for index in range(accessible.get_child_count()))
            if child is not None]


def text_of(accessible):
    """The whole text of a control that offers the Text interface."""
    return Atspi.Text.get_text(accessible, 0, Atspi.Text.get_character_count(accessible))
