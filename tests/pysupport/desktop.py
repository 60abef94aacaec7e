"""Starts a program on the X display and works it as a person would: keys
and mouse through xdotool, and the window manager's close through wmctrl.
Meant to run inside x11session.sh."""

import os
import subprocess

from waiting import DEADLINE, wait_until


class Program:
    """The program under test, ended when the block is left if still running.
    With capture_stderr, its standard error is kept in self.process.stderr."""

    def __init__(self, path, accessible=True, environment=None, capture_stderr=False):
        environment = dict(os.environ, **(environment or {}))
        if accessible:
            environment["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.process = subprocess.Popen([path], env=environment,
                                        stderr=subprocess.PIPE if capture_stderr else None, text=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()

    @property
    def pid(self):
        return self.process.pid

    def exit_status(self, timeout=DEADLINE):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program did not exit within {timeout} s") from None


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], check=True, capture_output=True, text=True).stdout


def managed_windows(pid):
    """The program's windows that the window manager has taken on, as
    (id, title) pairs."""
    listing = subprocess.run(["wmctrl", "-l", "-p"], check=True, capture_output=True, text=True).stdout
    windows = []
    for line in listing.splitlines():
        window_id, _desktop, window_pid, _host, *title = line.split(maxsplit=4)
        if window_pid == str(pid):
            windows.append((window_id, title[0] if title else ""))
    return windows


def main_window_id(pid, timeout=DEADLINE):
    return wait_until(lambda: next((id for id, _ in managed_windows(pid)), None),
                      "the program's window under the window manager", timeout)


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


def close_window(window_id):
    """Asks the window manager to close the window, as its close button does."""
    subprocess.run(["wmctrl", "-i", "-c", window_id], check=True)


def press_keys(*keys):
    xdotool("key", "--delay", "30", *keys)


def type_text(text):
    xdotool("type", "--delay", "30", text)


def click(control):
    x, y = control.centre
    xdotool("mousemove", "--sync", str(x), str(y), "click", "1")
