#!/usr/bin/python3
"""Qt's messages given while the application object is built are held by
the program's start, which alone may turn a failure to reach the display
into a line of its own; every other message is passed on once the object
stands. An unknown rounding policy for the scale factor is warned about
then: the program still opens its window and works, and the warning
reaches standard error once."""

import sys

import desktop

ENVIRONMENT = {"QT_SCALE_FACTOR_ROUNDING_POLICY": "Bogus"}


def main(program_path):
    with desktop.Program(program_path, accessible=False, environment=ENVIRONMENT, capture_stderr=True) as program:
        desktop.close_window(desktop.main_window_id(program.pid))
        status = program.exit_status()
        errors = program.process.stderr.read()
    assert status == 0, f"exit status {status}; standard error: {errors!r}"
    warnings = [line for line in errors.splitlines() if "rounding policy" in line]
    assert len(warnings) == 1 and "Bogus" in warnings[0], f"standard error: {errors!r}"


if __name__ == "__main__":
    main(sys.argv[1])
