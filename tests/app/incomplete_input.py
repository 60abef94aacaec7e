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
from lessonwindow import RENEW, STEP1, STEP2

MESSAGE = "Invalid input value.  Use escape key to abandon changes."


def expect_input_phase_with(window, text, focused):
    view = lessonwindow.read(window)
    assert view.input.text == text and view.input.focused == focused, view.describe()
    assert view.enabled_buttons == {STEP1: True, STEP2: False}, view.describe()
    assert view.shown_counts == (1, 2, 0) and RENEW not in view.buttons, view.describe()


def expect_windows_titled(program, titles):
    """The window manager, which takes windows on in its own time, comes to
    hold exactly these windows of the program."""
    listed = []

    def check():
        listed[:] = sorted(title for _, title in desktop.managed_windows(program.pid))
        return listed == sorted(titles)

    try:
        accessibility.wait_until(check, f"windows titled {titles}")
    except accessibility.Timeout as timeout:
        raise AssertionError(f"{timeout}; the window manager holds {listed}") from None


def expect_refused_with_ok(program, app, window):
    """Step 1 asked for with " FFF" in the input field: the error box shows
    over the Input phase, and its OK puts the focus back in the field."""
    box = accessibility.window(app, "tetrads")

    # The program lists the box as soon as it shows it; the window manager
    # places and activates it in its own time. Once its OK button has the
    # focus, the box stands where it will be clicked and the lesson window
    # has lost the focus.
    def box_with_ok_focused():
        controls = accessibility.controls(box)
        ok = next((c for c in controls if c.role == "push button" and c.name == "OK"), None)
        return (controls, ok) if ok is not None and ok.focused else None

    box_controls, ok = accessibility.wait_until(box_with_ok_focused, "the error box's OK button focused")
    texts = {control.name for control in box_controls if control.showing}
    assert MESSAGE in texts, "\n".join(map(str, box_controls))
    expect_windows_titled(program, [lessonwindow.TITLE, "tetrads"])
    expect_input_phase_with(window, " FFF", focused=False)

    desktop.click(ok)
    lessonwindow.wait_for(window, lambda v: v.input.focused, "the focus back in the input field")
    expect_input_phase_with(window, " FFF", focused=True)
    expect_windows_titled(program, [lessonwindow.TITLE])


def main(program_path):
    with desktop.Program(program_path, capture_stderr=True) as program:
        app = accessibility.application("tetrads")
        window = accessibility.window(app, lessonwindow.TITLE)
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
