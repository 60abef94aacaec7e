#!/usr/bin/python3
"""After the error box, a screen reader is told the focus is where the
learner types: in the input field. However the learner tried to leave the
incomplete field (Tab, Shift+Tab, a click on Step 1 or on a tetrad field, a
screen reader's Press), once the box is closed with Return the last focus
told names the input field, and the control the learner tried to reach is
never told as focused."""

import collections
import sys

import accessibility
import desktop
import lessonwindow
import waiting
import windowfacts
from windowfacts import INPUT, STEP1, TETRADS
from windowfacts import REFUSAL as MESSAGE

TETRAD = TETRADS[1]


def press_on(window, name):
    role = "push button" if name == STEP1 else "text"
    accessibility.do_action(accessibility.find(window, role, name), "Press")


def click_on(window, name):
    view = lessonwindow.read(window)
    desktop.click(next(control for control in view.controls if control.name == name))


# How the learner tries to leave, and the control that would have had the focus.
LEAVINGS = [
    ("Tab", lambda window: desktop.press_keys("Tab"), STEP1),
    ("Shift+Tab", lambda window: desktop.press_keys("shift+Tab"), None),
    ("a click on Step 1", lambda window: click_on(window, STEP1), STEP1),
    ("a screen reader's Press on Step 1", lambda window: press_on(window, STEP1), STEP1),
    ("a click on a tetrad field", lambda window: click_on(window, TETRAD), TETRAD),
]


def focused_names(heard):
    return [name for kind, _role, name, detail in heard if kind == "object:state-changed:focused" and detail == 1]


def refuse_and_close(app, window, events, how, leave, target):
    desktop.press_keys("Home", "Delete")
    lessonwindow.wait_for(window, lambda view: view.input.focused and view.input.text.startswith(" "),
                          f"the input field blanked before {how}")
    events.clear()
    leave(window)
    box = accessibility.window(app, "tetrads")
    waiting.wait_until(
        lambda: any(c.role == "push button" and c.name == "OK" and c.focused for c in accessibility.controls(box)),
        f"the error box's OK focused after {how}")
    assert MESSAGE in {c.name for c in accessibility.controls(box)}, f"the box after {how} shows another message"
    desktop.press_keys("Return")
    lessonwindow.wait_for(window, lambda view: view.input.focused, f"the input field focused after {how}")
    # A caret move told after everything the box's closing told: once it
    # is heard, every focus event before it has been heard too.
    desktop.press_keys("End")
    heard = events.wait_for(
        collections.Counter([("object:text-caret-moved", "text", INPUT, 4)]), f"the caret moved after {how}")
    told = focused_names(heard)
    assert told and told[-1] == INPUT, f"after {how} the last focus told is not the input field: {told}"
    assert target not in told, f"after {how} {target!r} was told as focused: {told}"
    # The field takes typing again, and is complete for the next round.
    desktop.press_keys("Home")
    desktop.type_text("1")
    lessonwindow.wait_for(window, lambda view: view.input.text == "1FFF", f"typing after {how}")


def main(program_path):
    events = accessibility.Events("object:state-changed:focused", "object:text-caret-moved")
    with desktop.Program(program_path):
        app = accessibility.application("tetrads")
        window = accessibility.window(app, windowfacts.TITLE)
        lessonwindow.wait_for(window, lambda view: view.input is not None and view.input.focused,
                              "the input field focused")
        for how, leave, target in LEAVINGS:
            if target == TETRAD:
                # The tetrad fields show after Step 1; then back to the input.
                desktop.press_keys("Tab", "space")
                lessonwindow.wait_for(window, lambda view: len(view.tetrads) == 4, "the tetrads of Step 1")
                click_on(window, INPUT)
                lessonwindow.wait_for(window, lambda view: view.input.focused, "the input field clicked")
            refuse_and_close(app, window, events, how, leave, target)


if __name__ == "__main__":
    main(sys.argv[1])
