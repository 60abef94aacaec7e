#!/usr/bin/python3
"""The real program on a Wayland compositor (run inside waylandsession.sh):
it opens there with no X display to fall back on, its window comes to the
described outer size with the frame Qt draws itself, a learner types 1a2f
and presses the steps through the accessibility bus, the error box refuses
an incomplete number, and the window's close button ends the program with
exit status 0. With a scale factor (a second argument) at which the window
is larger than the output, it opens cut to the output, and its close button
is there to end it.
Usage: lesson_on_wayland.py PROGRAM [SCALE]"""

import os
import subprocess
import sys
import tempfile
import warnings

import accessibility
import lessonwindow
import waiting
import windowfacts
from gi.repository import Atspi
from windowfacts import OUTER_SIZE, RENEW, STEP1, STEP2
from windowfacts import REFUSAL as MESSAGE

# The frame Qt's Wayland plugin draws (its "bradient" decoration): margins
# left, top, right, bottom, and the close button's middle from the top right.
FRAME = (3, 30, 3, 3)
CLOSE_BUTTON_FROM_TOP_RIGHT = (17, 15)
BACKGROUND = "#204080"  # weston's, as waylandsession.sh sets it
OUTPUT_SIZE = (800, 600)  # weston's output, as waylandsession.sh sets it
# The desktop finds the window's menu entry and icon by this id.
APP_ID = "io.github.tetrads.Tetrads"


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def compositor_window():
    """The X window that weston shows its output in."""
    def find():
        found = subprocess.run(["xdotool", "search", "--class", "^Weston Compositor$"],
                               capture_output=True, text=True).stdout.split()
        return found[0] if found else None

    return waiting.wait_until(find, "the compositor's window")


def window_box(compositor):
    """The window as the compositor shows it: x, y, width, height of what is
    drawn over the plain background."""
    # Debian's own ImageMagick, whatever else is first on the PATH.
    shot = subprocess.run(["/usr/bin/import", "-window", compositor, "png:-"],
                          check=True, capture_output=True).stdout
    box = subprocess.run(["/usr/bin/convert", "png:-", "-bordercolor", BACKGROUND, "-border", "1", "-trim",
                          "-format", "%w %h %X %Y", "info:"], input=shot, check=True, capture_output=True).stdout
    width, height, x, y = (int(value) for value in box.split())
    # The border added, so that the corners are background, shifts it by one.
    return x - 1, y - 1, width, height


def press(window, caption):
    """Presses a button the way a screen reader does, by its action."""
    def find(accessible):
        for index in range(accessible.get_child_count()):
            child = accessible.get_child_at_index(index)
            if child is None:
                continue
            if child.get_role_name() == "push button" and child.get_name() == caption:
                return child
            found = find(child)
            if found is not None:
                return found
        return None

    window.clear_cache()
    button = find(window)
    assert button is not None, f"no button {caption!r}"
    # Deprecated for a get_name that this version's bindings do not have yet.
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", DeprecationWarning)
        names = [Atspi.Action.get_action_name(button, i) for i in range(Atspi.Action.get_n_actions(button))]
    Atspi.Action.do_action(button, names.index("Press"))


def close_by_its_button(program, right, top):
    """Clicks the window's close button until the program exits, at most
    three times: weston nested in a loaded X server can lose a click that
    comes at once after the pointer jumps onto the button, and a learner
    would click again. The program's exit status."""
    right_offset, top_offset = CLOSE_BUTTON_FROM_TOP_RIGHT
    for _ in range(3):
        run("xdotool", "mousemove", "--sync", str(right - right_offset), str(top + top_offset), "click", "1")
        try:
            return program.wait(10)
        except subprocess.TimeoutExpired:
            pass
    raise AssertionError("the program did not exit after three clicks on its close button")


def work_the_lesson(app, window, outer_size):
    """The client area inside Qt's frame, then the lesson from the keyboard
    and through the accessibility bus, the error box included."""
    width, height = outer_size
    client = Atspi.Component.get_size(window)
    left, top, right, bottom = FRAME
    assert (client.x, client.y) == (width - left - right, height - top - bottom), \
        f"client area {client.x} x {client.y} in a window of {width} x {height}"

    view = lessonwindow.wait_for(window, lambda v: v.input is not None and v.input.focused
                                 and v.input.text == "FFFF", "FFFF in the focused input field")
    run("xdotool", "key", "--delay", "30", "Home", "1", "a", "2", "f")
    lessonwindow.wait_for(window, lambda v: v.input.text == "1A2F", "1A2F in the input field")

    press(window, STEP1)
    # The bus tells of each change on its own time: the view is read
    # once the buttons, the last of them, have come round.
    view = lessonwindow.wait_for(window, lambda v: len(v.tetrads) == 4
                                 and v.enabled_buttons == {STEP1: False, STEP2: True},
                                 "the tetrad fields, with Step 2 enabled")
    assert view.digit_texts == ["1", "A", "2", "F"], view.describe()
    assert view.tetrad_texts == ["0001", "1010", "0010", "1111"], view.describe()

    press(window, STEP2)
    view = lessonwindow.wait_for(window, lambda v: v.result is not None
                                 and v.enabled_buttons == {STEP1: False, STEP2: False, RENEW: True},
                                 "the result, with only Again enabled")
    assert view.result.text == "   1101000101111", view.describe()

    press(window, RENEW)
    lessonwindow.wait_for(window, lambda v: v.input.text == "FFFF" and v.result is None
                          and v.enabled_buttons == {STEP1: True, STEP2: False}, "the Input phase again")

    # The focus leaving an incomplete number brings up the error box.
    lessonwindow.wait_for(window, lambda v: v.input.focused, "the focus in the input field")
    run("xdotool", "key", "--delay", "30", "Home", "Delete", "Tab")
    box = accessibility.window(app, "tetrads")
    waiting.wait_until(lambda: any(control.name == MESSAGE and control.showing
                                   for control in accessibility.controls(box)),
                       f"the error box saying {MESSAGE!r}")
    run("xdotool", "key", "Return")
    lessonwindow.wait_for(window, lambda v: v.input.focused and v.input.text == " FFF",
                          "the focus back in the input field, with ' FFF'")


def main(program_path, scale):
    compositor = compositor_window()
    run("xdotool", "windowfocus", "--sync", compositor)
    # weston draws the pointer into its output. In the middle of the 800 x 600
    # output it lies inside the window wherever weston places it, so the
    # pictures find the window's edges, not the pointer's.
    run("xdotool", "mousemove", "--window", compositor, "--sync", "400", "300")
    # Nothing chooses the platform for the program, and X11 is out of reach.
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("DISPLAY", "QT_QPA_PLATFORM")}
    environment["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    if scale != 1:
        environment["QT_SCALE_FACTOR"] = f"{scale:g}"
    # The client's side of the protocol, to read the app id it gives.
    environment["WAYLAND_DEBUG"] = "client"
    protocol = tempfile.TemporaryFile("w+")
    program = subprocess.Popen([program_path], env=environment, stderr=protocol)
    try:
        app = accessibility.application("tetrads")
        window = accessibility.window(app, windowfacts.TITLE)

        # Larger than the output at this scale, the window is cut to it,
        # give or take the pixel a fractional frame rounds.
        expected = tuple(min(round(length * scale), room) for length, room in zip(OUTER_SIZE, OUTPUT_SIZE))
        slack = 0 if expected == OUTER_SIZE else 1

        def at_expected_size():
            box = window_box(compositor)
            return all(abs(length - wanted) <= slack for length, wanted in zip(box[2:], expected)) and box

        x, y, width, height = waiting.wait_until(
            at_expected_size, f"the window at {expected[0]} x {expected[1]} on the compositor")
        assert x >= 0 and y >= 0 and x + width <= OUTPUT_SIZE[0] and y + height <= OUTPUT_SIZE[1], \
            f"the window {(x, y, width, height)} is not within the {OUTPUT_SIZE} output"
        # A window that covers the output looks the same in a picture
        # whatever its size; the bus tells the client area's (unscaled).
        client = Atspi.Component.get_size(window)
        assert client.x * scale <= OUTPUT_SIZE[0] and client.y * scale <= OUTPUT_SIZE[1], \
            f"a client area of {client.x} x {client.y} at scale {scale:g} is larger than the output"
        protocol.seek(0)
        assert f'set_app_id("{APP_ID}")' in protocol.read(), f"the window has no app id {APP_ID}"
        if scale == 1:
            work_the_lesson(app, window, (width, height))
        status = close_by_its_button(program, x + width, y)
        assert status == 0, f"exit status {status}"
    finally:
        if program.poll() is None:
            program.kill()
        program.wait()


if __name__ == "__main__":
    main(sys.argv[1], float(sys.argv[2]) if len(sys.argv) > 2 else 1)
