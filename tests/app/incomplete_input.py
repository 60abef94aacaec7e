#!/usr/bin/python3
"""Under a real window manager, Step 1 clicked while the input field is
incomplete brings up the error box instead: the lesson stays in the Input
phase, and after OK the focus is back in the input field. The field is
blanked, undone with Ctrl+Z and blanked again with Ctrl+Y on the way. The
box alone tells of the refusal: nothing of it reaches standard error."""

import sys

import accessibility
import desktop
import lessonwindow
import windowfacts
from errorbox import expect_refused_with_ok
from windowfacts import REFUSAL as MESSAGE
from windowfacts import STEP1


def main(program_path):
    with desktop.Program(program_path, capture_stderr=True) as program:
        app = accessibility.application("tetrads")
        window = accessibility.window(app, windowfacts.TITLE)
        view = lessonwindow.wait_for(window, lambda v: v.input is not None and v.input.focused,
                                     "the focus in the input field")

        desktop.press_keys("Home", "Delete", "ctrl+z")
        lessonwindow.wait_for(window, lambda v: v.input.text == "FFFF", "the blanking undone")
        # Ctrl+Y redoes here too, though it is no redo key of this desktop.
        desktop.press_keys("ctrl+y")
        view = lessonwindow.wait_for(window, lambda v: v.input.text == " FFF", "' FFF' in the input field")
        desktop.click(view.buttons[STEP1])

        expect_refused_with_ok(program, app, window)
    errors = program.process.stderr.read()
    assert MESSAGE.rstrip(".") not in errors, f"standard error: {errors!r}"


if __name__ == "__main__":
    main(sys.argv[1])
