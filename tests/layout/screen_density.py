#!/usr/bin/python3
"""The real program on a screen of twice the density (Qt's scale factor 2):
the whole window grows evenly. Its frame stands at twice the described place
with twice the described size, and every control keeps its place and text
in the window's own (scaled) pixels, which is what a screen reader is told."""

import os
import sys

import accessibility
import desktop
import lessonwindow
import waiting
import windowfacts

SCALE = 2
# The window manager's frame is drawn in screen pixels, unscaled; a frame an
# odd number of pixels thick leaves the client area half a scaled pixel off.
SLACK = SCALE


def main(program_path):
    os.environ["QT_SCALE_FACTOR"] = str(SCALE)
    with desktop.Program(program_path) as program:
        app = accessibility.application("tetrads")
        window = accessibility.window(app, windowfacts.TITLE)
        window_id = desktop.main_window_id(program.pid)

        left, top, width, height = windowfacts.OUTER_RECTANGLE

        def fitted():
            rectangle = desktop.outer_rectangle(window_id)
            if rectangle is None:
                return False
            x, y, outer_width, outer_height = rectangle
            return ((x, y) == (left * SCALE, top * SCALE) and abs(outer_width - width * SCALE) <= SLACK
                    and abs(outer_height - height * SCALE) <= SLACK)

        waiting.wait_until(fitted, f"the frame at twice {left},{top} and twice {width} x {height}")

        lessonwindow.work_through_12AF(window)
        lessonwindow.expect_result_phase_of_12AF(lessonwindow.read_placed(window))
        print(f"frame {desktop.outer_rectangle(window_id)} at scale {SCALE}")


if __name__ == "__main__":
    main(sys.argv[1])
