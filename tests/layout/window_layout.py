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
import waiting
import windowfacts


def client_size(window):
    extents = accessibility.Atspi.Component.get_extents(window, accessibility.Atspi.CoordType.SCREEN)
    return extents.width, extents.height


def main(program_path):
    with desktop.Program(program_path) as program:
        app = accessibility.application("tetrads")
        window = accessibility.window(app, windowfacts.TITLE)
        window_id = desktop.main_window_id(program.pid)
        described = windowfacts.OUTER_RECTANGLE
        outer = waiting.wait_until(
            lambda: desktop.outer_rectangle(window_id) == described and desktop.outer_rectangle(window_id),
            "the frame at {}, {}, {} x {}".format(*described))
        assert window.get_role_name() == "frame", window.get_role_name()

        lessonwindow.work_through_12AF(window)

        placed = lessonwindow.read_placed(window)
        lessonwindow.expect_result_phase_of_12AF(placed)
        focused = [control.name for control in placed if control.focused]
        assert focused == [windowfacts.RENEW], focused

        size_before = client_size(window)
        subprocess.run(["xdotool", "windowsize", "--sync", window_id, "700", "500"], check=True)
        waiting.wait_until(lambda: client_size(window) != size_before, "the window resized")
        lessonwindow.expect_result_phase_of_12AF(lessonwindow.read_placed(window))
        print(f"frame {outer}; {len(placed)} controls in place, also after resizing to {client_size(window)}")


if __name__ == "__main__":
    main(sys.argv[1])
