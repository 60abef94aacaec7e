#!/usr/bin/python3
"""The real program's window under a window manager: its frame where it was
asked for, and, in the Result phase of 12AF, every control in its place with
its text, read the way a screen reader reads them. The controls stay put when
the learner resizes the window."""

import subprocess
import sys

import accessibility
import desktop
import lessonwindow
import layouttable


def outer_rectangle(window_id):
    """The window's place and size with the window manager's frame; None
    until the window manager has told the frame's extents."""
    info = subprocess.run(["xwininfo", "-id", window_id], check=True, capture_output=True, text=True).stdout
    values = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
    x, y = int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])
    width, height = int(values["Width"]), int(values["Height"])
    extents = subprocess.run(["xprop", "-id", window_id, "_NET_FRAME_EXTENTS"],
                             check=True, capture_output=True, text=True).stdout
    if "=" not in extents:
        return None
    left, right, top, bottom = (int(value) for value in extents.split("=")[1].split(","))
    return x - left, y - top, width + left + right, height + top + bottom


def client_size(window):
    extents = accessibility.Atspi.Component.get_extents(window, accessibility.Atspi.CoordType.SCREEN)
    return extents.width, extents.height


def main(program_path):
    with desktop.Program(program_path) as program:
        app = accessibility.application("tetrads")
        window = accessibility.window(app, lessonwindow.TITLE)
        window_id = desktop.main_window_id(program.pid)
        outer = accessibility.wait_until(
            lambda: outer_rectangle(window_id) == (192, 107, 544, 375) and outer_rectangle(window_id),
            "the frame at 192,107, 544 x 375")
        assert window.get_role_name() == "frame", window.get_role_name()

        layouttable.work_through_12AF(window)

        placed = layouttable.read_placed(window)
        layouttable.expect_result_phase_of_12AF(placed)
        focused = [control.name for control in placed if control.focused]
        assert focused == ["Заново"], focused

        size_before = client_size(window)
        subprocess.run(["xdotool", "windowsize", "--sync", window_id, "700", "500"], check=True)
        accessibility.wait_until(lambda: client_size(window) != size_before, "the window resized")
        layouttable.expect_result_phase_of_12AF(layouttable.read_placed(window))
        print(f"frame {outer}; {len(placed)} controls in place, also after resizing to {client_size(window)}")


if __name__ == "__main__":
    main(sys.argv[1])
