#!/usr/bin/python3
"""A screen reader's Press on Step 1, while the learner has changed the input
field and left it incomplete, brings up the error box instead of running
the step: the lesson stays in the Input phase, no tetrad is filled, and
after OK the focus is back in the input field."""

import sys

import accessibility
import desktop
import lessonwindow
import windowfacts
from errorbox import expect_refused_with_ok
from windowfacts import STEP1


def main(program_path):
    with desktop.Program(program_path) as program:
        app = accessibility.application("tetrads")
        window = accessibility.window(app, windowfacts.TITLE)
        lessonwindow.wait_for(window, lambda v: v.input is not None and v.input.focused,
                              "the focus in the input field")

        desktop.press_keys("Home", "Delete")
        lessonwindow.wait_for(window, lambda v: v.input.text == " FFF", "' FFF' in the input field")
        accessibility.do_action(accessibility.find(window, "push button", STEP1), "Press")
        expect_refused_with_ok(program, app, window)


if __name__ == "__main__":
    main(sys.argv[1])
