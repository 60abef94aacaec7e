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
import layouttable
from window_layout import outer_rectangle

SCALE = 2
# The window manager's frame is drawn in screen pixels, unscaled; a frame an
# odd number of pixels thick leaves the client area half a scaled pixel off.
SLACK = SCALE


def main(program_path):
    os.environ["QT_SCALE_FACTOR"] = str(SCALE)
    with desktop.Program(program_path) as program:
        app = accessibility.application("tetrads")
        window = accessibility.window(app, lessonwindow.TITLE)
        window_id = desktop.main_window_id(program.pid)

        def fitted():
            rectangle = outer_rectangle(window_id)
            if rectangle is None:
                return False
            x, y, width, height = rectangle
            return ((x, y) == (192 * SCALE, 107 * SCALE) and abs(width - 544 * SCALE) <= SLACK
                    and abs(height - 375 * SCALE) <= SLACK)

        accessibility.wait_until(fitted, "the frame at twice 192,107 and twice 544 x 375")

        layouttable.work_through_12AF(window)
        layouttable.expect_result_phase_of_12AF(layouttable.read_placed(window))
        print(f"frame {outer_rectangle(window_id)} at scale {SCALE}")


if __name__ == "__main__":
    main(sys.argv[1])
