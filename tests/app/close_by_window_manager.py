#!/usr/bin/python3
"""The window manager closes the lesson window, as its close button does:
the program ends on its own with exit status 0."""

import sys

import desktop
import windowfacts


def main(program_path):
    with desktop.Program(program_path, accessible=False) as program:
        window_id = desktop.main_window_id(program.pid)
        titles = [title for _, title in desktop.managed_windows(program.pid)]
        assert titles == [windowfacts.TITLE], f"windows titled {titles}"
        desktop.close_window(window_id)
        status = program.exit_status()
        assert status == 0, f"exit status {status}"


if __name__ == "__main__":
    main(sys.argv[1])
