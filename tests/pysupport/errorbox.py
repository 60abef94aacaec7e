"""The error box that refuses an incomplete field, read on the accessibility
bus and through the window manager, and answered with its OK button."""

import accessibility
import desktop
import lessonwindow
import waiting
import windowfacts
from windowfacts import REFUSAL, RENEW, STEP1, STEP2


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
        waiting.wait_until(check, f"windows titled {titles}")
    except waiting.Timeout as timeout:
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

    box_controls, ok = waiting.wait_until(box_with_ok_focused, "the error box's OK button focused")
    texts = {control.name for control in box_controls if control.showing}
    assert REFUSAL in texts, "\n".join(map(str, box_controls))
    expect_windows_titled(program, [windowfacts.TITLE, "tetrads"])
    expect_input_phase_with(window, " FFF", focused=False)

    desktop.click(ok)
    lessonwindow.wait_for(window, lambda v: v.input.focused, "the focus back in the input field")
    expect_input_phase_with(window, " FFF", focused=True)
    expect_windows_titled(program, [windowfacts.TITLE])
