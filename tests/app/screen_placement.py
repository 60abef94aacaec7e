#!/usr/bin/python3
"""The real program's window, under a window manager, on screens that hold it
and on screens that do not: a window that fits opens where it is described,
one that does not is moved onto the screen, and one larger than the screen
is cut to it, its frame within the screen. Wherever it stands, a click on
the frame's close button ends the program. A
panel at the top of the screen (TETRADS_TEST_PANEL gives its height) is
kept clear: the window opens below it. With TETRADS_TEST_WM_PAUSE (seconds)
the window manager is stopped while the program starts and goes on that long
after the program has asked for its window, as a busy machine's window
manager answers late: the window still ends where it is described.
Usage: screen_placement.py SCALE PROGRAM (the screen is the session's)."""

import contextlib
import math
import os
import signal
import subprocess
import sys
import time

import accessibility
import desktop
import lessonwindow
import waiting
import windowfacts
from desktop import outer_rectangle
from windowfacts import OUTER_SIZE as DESCRIBED_SIZE

# screen size, scale factor, panel height: where the frame stands, in screen pixels
PLACEMENTS = {
    ((1280, 1024), 1, 0): (192, 107),
    ((1280, 1024), 2, 0): (192, 214),  # moved left just enough
    ((800, 600), 1, 0): (192, 107),
    ((800, 600), 2, 0): (0, 0),  # cut to the screen both ways
    ((1024, 768), 2, 0): (0, 18),  # cut to the screen's width, moved up just enough
    ((800, 600), 1.5, 0): (0, 38),  # the same, by a few pixels
    ((1280, 1024), 1, 200): (192, 200),  # moved down below the panel
}
# The middle of the close button that openbox's theme (Clearlooks) draws at
# the right end of the title bar, from the frame's top-right corner.
CLOSE_BUTTON_FROM_TOP_RIGHT = (11, 10)


def screen_size():
    info = subprocess.run(["xdpyinfo"], check=True, capture_output=True, text=True).stdout
    dimensions = next(line for line in info.splitlines() if "dimensions:" in line).split()[1]
    width, height = dimensions.split("x")
    return int(width), int(height)


class Panel:
    """A window the window manager keeps a strip at the top of the screen
    clear for, as a desktop's panel."""

    TITLE = "panel"

    def __init__(self, width, height):
        self.process = subprocess.Popen(["xmessage", "-geometry", f"{width}x{height}+0+0", "-title", self.TITLE,
                                         self.TITLE], stderr=subprocess.DEVNULL)
        window_id = waiting.wait_until(self._window_id, "the panel's window")
        subprocess.run(["xprop", "-id", window_id, "-f", "_NET_WM_STRUT", "32c",
                        "-set", "_NET_WM_STRUT", f"0, 0, {height}, 0"], check=True)
        waiting.wait_until(lambda: work_area()[1] == height, f"the work area below a {height} pixel panel")

    @classmethod
    def _window_id(cls):
        listing = subprocess.run(["wmctrl", "-l"], check=True, capture_output=True, text=True).stdout
        return next((line.split()[0] for line in listing.splitlines() if line.split()[-1] == cls.TITLE), None)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.process.kill()
        self.process.wait()


def window_manager_pid():
    """The session's own window manager, as openbox tells it on the root
    window (another session's may run beside it)."""
    told = subprocess.run(["xprop", "-root", "_OPENBOX_PID"], check=True, capture_output=True, text=True).stdout
    return int(told.split("=")[1])


def window_asked_for(pid):
    """Whether the program has created its window (mapped or not yet)."""
    found = subprocess.run(["xdotool", "search", "--pid", str(pid), "--name", windowfacts.TITLE],
                           capture_output=True, text=True).stdout
    return bool(found.split())


@contextlib.contextmanager
def window_manager_paused(seconds):
    """Stops the window manager; the block calls the function it is given
    with the program's pid to let it go on, `seconds` after the program has
    asked for its window. It goes on at the latest when the block is left."""
    manager = window_manager_pid()
    os.kill(manager, signal.SIGSTOP)

    def go_on_after_window(pid):
        waiting.wait_until(lambda: window_asked_for(pid), "the program's window, not yet managed")
        time.sleep(seconds)  # the length of the pause, not a wait for anything
        os.kill(manager, signal.SIGCONT)

    try:
        yield go_on_after_window
    finally:
        os.kill(manager, signal.SIGCONT)


def move_as_user(window_id, outer):
    """Moves the frame 40 pixels right and down and makes the client area 30
    pixels larger each way through the window manager, as a user's drag
    does; returns the frame's rectangle once it stands there."""
    x, y, width, height = outer
    info = subprocess.run(["xwininfo", "-id", window_id], check=True, capture_output=True, text=True).stdout
    values = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
    client_width, client_height = int(values["Width"]), int(values["Height"])
    # Gravity 1 (north-west): the position is the frame's.
    subprocess.run(["wmctrl", "-i", "-r", window_id, "-e",
                    f"1,{x + 40},{y + 40},{client_width + 30},{client_height + 30}"], check=True)
    wanted = (x + 40, y + 40, width + 30, height + 30)
    waiting.wait_until(lambda: outer_rectangle(window_id) == wanted, f"the frame moved by the user to {wanted}")
    return wanted


def work_area():
    """The first desktop's work area as the window manager tells it: x, y, width, height."""
    told = subprocess.run(["xprop", "-root", "_NET_WORKAREA"], check=True, capture_output=True, text=True).stdout
    return tuple(int(value) for value in told.split("=")[1].split(",")[:4])


def main(scale, program_path):
    screen = screen_size()
    panel_height = int(os.environ.get("TETRADS_TEST_PANEL", "0"))
    if panel_height:
        with Panel(screen[0], panel_height):
            place(scale, program_path, screen, panel_height)
    else:
        place(scale, program_path, screen, panel_height)


def place(scale, program_path, screen, panel_height):
    expected_place = PLACEMENTS[(screen, scale, panel_height)]
    available = (screen[0], screen[1] - panel_height)
    expected_size = tuple(min(round(length * scale), room) for length, room in zip(DESCRIBED_SIZE, available))
    # The window manager's frame is drawn in screen pixels, unscaled; a frame
    # an odd number of pixels thick leaves the client area half a scaled
    # pixel off on each side.
    slack = 0 if scale == 1 else math.ceil(scale)
    os.environ["QT_SCALE_FACTOR"] = f"{scale:g}"
    pause = float(os.environ.get("TETRADS_TEST_WM_PAUSE", "0"))
    with contextlib.ExitStack() as stack:
        go_on = stack.enter_context(window_manager_paused(pause)) if pause else None
        program = stack.enter_context(desktop.Program(program_path))
        if go_on:
            go_on(program.pid)
        app = accessibility.application("tetrads")
        window = accessibility.window(app, windowfacts.TITLE)
        window_id = desktop.main_window_id(program.pid)

        def placed():
            rectangle = outer_rectangle(window_id)
            if rectangle is None:
                return False
            x, y, width, height = rectangle
            return ((x, y) == expected_place and abs(width - expected_size[0]) <= slack
                    and abs(height - expected_size[1]) <= slack)

        try:
            waiting.wait_until(placed, f"the frame at {expected_place}, {expected_size} on a {screen} screen")
        except waiting.Timeout as timeout:
            raise AssertionError(f"{timeout}; the frame stands at {outer_rectangle(window_id)}") from None
        x, y, width, height = outer_rectangle(window_id)
        # At a fractional scale the frame's far edges, rounded, may reach a
        # pixel further.
        rounding = 0 if scale.is_integer() else 1
        assert 0 <= x and x + width <= screen[0] + rounding and 0 <= y and y + height <= screen[1] + rounding, \
            f"the frame {(x, y, width, height)} is not within the {screen} screen"
        if pause:
            moved_by_user = move_as_user(window_id, (x, y, width, height))
        # The lesson still works wherever the window stands (by keyboard: on
        # a screen smaller than the window, the buttons are off it).
        lessonwindow.wait_for(window, lambda v: v.input is not None and v.input.focused, "the input field")
        desktop.type_text("1a2f")
        desktop.press_keys("Tab", "space")
        lessonwindow.wait_for(window, lambda v: v.digit_texts == ["1", "A", "2", "F"], "the digits of 1A2F")
        # Once placed, the window is the user's: however late the window
        # manager was, the program does not take it back.
        stands = outer_rectangle(window_id)
        if pause:
            assert stands == moved_by_user, f"moved and resized by the user to {moved_by_user}, now at {stands}"
        else:
            assert stands == (x, y, width, height), f"placed at {(x, y, width, height)}, now at {stands}"
        print(f"frame {outer_rectangle(window_id)} at scale {scale:g} on a {screen} screen, panel {panel_height}, "
              f"window manager paused {pause} s")
        close_by_its_button(program, stands, screen)


def close_by_its_button(program, outer, screen):
    """Clicks the close button in the frame's title bar, which must be on the
    screen, and waits for the program to end with exit status 0."""
    x, y, width, _height = outer
    right_offset, top_offset = CLOSE_BUTTON_FROM_TOP_RIGHT
    button = (x + width - right_offset, y + top_offset)
    assert 0 <= button[0] < screen[0] and 0 <= button[1] < screen[1], \
        f"the close button at {button} is off the {screen} screen"
    desktop.xdotool("mousemove", "--sync", str(button[0]), str(button[1]), "click", "1")
    status = program.exit_status()
    assert status == 0, f"exit status {status}"


if __name__ == "__main__":
    main(float(sys.argv[1]), sys.argv[2])
