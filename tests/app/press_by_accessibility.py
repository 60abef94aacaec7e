#!/usr/bin/python3
"""A screen reader's Press on Step 1, while the learner has changed the input
field and left it incomplete, brings up the error box instead of running
the step: the lesson stays in the Input phase, no tetrad is filled, and
after OK the focus is back in the input field."""

import sys

import accessibility
import desktop
import lessonwindow
from incomplete_input import MESSAGE, expect_input_phase_with, expect_windows_titled
from lessonwindow import STEP1


def main(program_path):
    with desktop.Program(program_path) as program:
        app = accessibility.application("tetrads")
        window = accessibility.window(app, lessonwindow.TITLE)
        lessonwindow.wait_for(window, lambda v: v.input is not None and v.input.focused,
                              "the focus in the input field")

        desktop.press_keys("Home", "Delete")
        lessonwindow.wait_for(window, lambda v: v.input.text == " FFF", "' FFF' in the input field")
        accessibility.do_action(accessibility.find(window, "push button", STEP1), "Press")

        box = accessibility.window(app, "tetrads")
        box_controls = accessibility.controls(box)
        texts = {control.name for control in box_controls if control.showing}
        assert MESSAGE in texts, "\n".join(map(str, box_controls))
        expect_windows_titled(program, [lessonwindow.TITLE, "tetrads"])
        expect_input_phase_with(window, " FFF", focused=False)

        ok = next(c for c in box_controls if c.role == "push button" and c.name == "OK")
        desktop.click(ok)
        lessonwindow.wait_for(window, lambda v: v.input.focused, "the focus back in the input field")
        expect_input_phase_with(window, " FFF", focused=True)
        expect_windows_titled(program, [lessonwindow.TITLE])


if __name__ == "__main__":
    main(sys.argv[1])
