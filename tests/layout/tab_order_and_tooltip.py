#!/usr/bin/python3
"""The real program's keyboard order in each phase of the lesson, with Tab
going round the controls that are shown and enabled, tetr3 last; and the one
tooltip, on Step 1, where Step 2 and Again have none."""

import subprocess
import sys
import time

import accessibility
import desktop
import lessonwindow
import waiting
import windowfacts
from windowfacts import HINT, INPUT, RENEW, RESULT, STEP1, STEP2, TETRADS

TETR3, TETR2, TETR1, TETR0 = TETRADS

# What a tooltip would need to show up: Qt waits 700 ms before it shows one.
TOOLTIP_WAIT = 2.0


def focused_name(window):
    view = lessonwindow.read(window)
    return view.focused.name if view.focused else None


def expect_tab_round(window, names):
    """Tab from the focused control, names[0], visits the others in order
    and comes back to it."""
    waiting.wait_until(lambda: focused_name(window) == names[0], f"the focus on {names[0]!r}")
    for name in names[1:] + names[:1]:
        desktop.press_keys("Tab")
        waiting.wait_until(lambda: focused_name(window) == name,
                                 f"the focus on {name!r} (now on {focused_name(window)!r})")


def shown_tooltips(app):
    return [name for name, window in accessibility.windows(app)
            if window.get_role_name() == "tool tip"
            and window.get_state_set().contains(accessibility.Atspi.StateType.SHOWING)]


def hover(control):
    x, y = control.centre
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y)], check=True)


def move_away(app):
    subprocess.run(["xdotool", "mousemove", "--sync", "0", "0"], check=True)
    waiting.wait_until(lambda: not shown_tooltips(app), "no tooltip shown")


def expect_no_tooltip(app, control):
    hover(control)
    deadline = time.monotonic() + TOOLTIP_WAIT
    while time.monotonic() < deadline:
        assert not shown_tooltips(app), f"{control.name!r} shows a tooltip: {shown_tooltips(app)}"
        time.sleep(0.1)
    move_away(app)


def main(program_path):
    with desktop.Program(program_path) as program:
        app = accessibility.application("tetrads")
        window = accessibility.window(app, windowfacts.TITLE)
        desktop.main_window_id(program.pid)

        # Input: Step 2 is disabled, everything else hidden.
        expect_tab_round(window, [INPUT, STEP1])
        hover(lessonwindow.read(window).buttons[STEP1])
        waiting.wait_until(lambda: shown_tooltips(app) == [HINT], "the tooltip of Step 1")
        move_away(app)

        # Tetrads: Step 1 is disabled; the result field and Again are hidden.
        desktop.press_keys("Tab", "space")
        expect_tab_round(window, [STEP2, TETR2, TETR1, TETR0, TETR3, INPUT])
        expect_no_tooltip(app, lessonwindow.read(window).buttons[STEP2])

        # Result: both steps disabled; tetr3 comes after Again.
        desktop.press_keys("space")
        expect_tab_round(window, [RENEW, TETR3, INPUT, TETR2, TETR1, TETR0, RESULT])
        desktop.press_keys("shift+Tab")
        waiting.wait_until(lambda: focused_name(window) == RESULT, "Shift+Tab back to the result field")
        expect_no_tooltip(app, lessonwindow.read(window).buttons[RENEW])


if __name__ == "__main__":
    main(sys.argv[1])
