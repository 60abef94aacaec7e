#!/usr/bin/python3
"""Text dragged from another program's window is refused by the input field
while the focus is on Step 1, and Step 1 then runs on FFFF; dropped on the
field that holds the window's focus, the same text is taken."""

import os
import queue
import subprocess
import sys
import threading
import time

import accessibility
import desktop
import lessonwindow
import waiting
import windowfacts
from windowfacts import STEP1

SOURCE_TITLE = "drag source"


class DragSource:
    """The other program: a window that prints what the target under a drag
    from it answers, and how each drag ended."""

    def __init__(self, text):
        self.process = subprocess.Popen([os.environ["TETRADS_DRAG_SOURCE"], text],
                                        stdout=subprocess.PIPE, text=True)
        self._lines = queue.Queue()
        threading.Thread(target=self._read_lines, daemon=True).start()
        self.window_id = waiting.wait_until(
            lambda: next((id for id, title in desktop.managed_windows(self.process.pid) if title == SOURCE_TITLE),
                         None),
            "the drag source's window")
        # Out of the lesson window's way, in the bottom right of the screen.
        desktop.xdotool("windowmove", "--sync", self.window_id, "700", "500")

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.process.kill()
        self.process.wait()

    def _read_lines(self):
        for line in self.process.stdout:
            self._lines.put(line.strip())

    def _next_line(self, deadline, what):
        try:
            return self._lines.get(timeout=max(0.0, deadline - time.monotonic()))
        except queue.Empty:
            raise waiting.Timeout(f"gave up waiting for {what}") from None

    def _hold_until_taken(self, x, y, deadline):
        """Keeps the pointer over (x, y) until the target says it takes the
        drop. The source tells the target a new place only after the target
        has answered the last one, so on a busy machine the last place told
        may lie short of the control: a small move tells it again."""
        nudge = 1
        while True:
            try:
                if self._lines.get(timeout=0.1) == "over copy":
                    return
            except queue.Empty:
                pass
            if time.monotonic() > deadline:
                raise waiting.Timeout("gave up waiting for the target to take the drop")
            nudge = -nudge
            desktop.xdotool("mousemove", "--sync", str(x + nudge), str(y))

    def drag_to(self, control, taken, timeout=30.0):
        """Drags the text onto the control and returns how the drop was
        answered. Where the control is to take it, the button is let go
        only once it has said so."""
        deadline = time.monotonic() + timeout
        geometry = dict(line.split("=") for line in
                        desktop.xdotool("getwindowgeometry", "--shell", self.window_id).split())
        start_x, start_y = int(geometry["X"]) + 80, int(geometry["Y"]) + 40
        end_x, end_y = control.centre
        desktop.xdotool("mousemove", "--sync", str(start_x), str(start_y), "mousedown", "1")
        # Past the drag distance first, then to the target in steps, as a hand moves.
        steps = 10
        for step in range(steps + 1):
            x = start_x - 20 + (end_x - start_x + 20) * step // steps
            y = start_y + (end_y - start_y) * step // steps
            desktop.xdotool("mousemove", "--sync", str(x), str(y))
        desktop.xdotool("mousemove", "--sync", str(end_x + 1), str(end_y))
        if taken:
            self._hold_until_taken(end_x, end_y, deadline)
        desktop.xdotool("mouseup", "1")
        while (line := self._next_line(deadline, "the end of the drag")).startswith("over "):
            pass
        return line


def main(program_path):
    with desktop.Program(program_path) as program, DragSource("12") as source:
        app = accessibility.application("tetrads")
        window = accessibility.window(app, windowfacts.TITLE)
        desktop.xdotool("windowactivate", "--sync", desktop.main_window_id(program.pid))
        view = lessonwindow.wait_for(window, lambda v: v.input is not None and v.input.focused,
                                     "the focus in the input field")

        desktop.press_keys("Tab")
        view = lessonwindow.wait_for(window, lambda v: v.buttons[STEP1].focused, "the focus on Step 1")
        answer = source.drag_to(view.input, taken=False)
        assert answer == "ignored", f"the drop on the field without the focus was answered {answer!r}"
        view = lessonwindow.read(window)
        assert view.input.text == "FFFF", view.describe()

        desktop.xdotool("windowactivate", "--sync", desktop.main_window_id(program.pid))
        lessonwindow.wait_for(window, lambda v: v.buttons[STEP1].focused, "the focus back on Step 1")
        desktop.press_keys("space")
        view = lessonwindow.wait_for(window, lambda v: len(v.tetrads) == 4, "the tetrad fields")
        assert view.tetrad_texts == ["1111"] * 4, view.describe()

        # The same drop is taken by the field the window's focus is in.
        desktop.click(view.input)
        view = lessonwindow.wait_for(window, lambda v: v.input.focused, "the focus in the input field")
        answer = source.drag_to(view.input, taken=True)
        assert answer == "copied", f"the drop on the focused field was answered {answer!r}"
        lessonwindow.wait_for(window, lambda v: "12" in v.input.text and len(v.input.text) == 4,
                              "the dropped text in the input field")


if __name__ == "__main__":
    main(sys.argv[1])
