#!/usr/bin/python3
"""The real program started where no display can be opened: one line in
Russian on standard error that names the variable to look at and says
whether it is not set (or set empty) or names a display that does not
answer, and exit status 1, never an abort."""

import os
import re
import subprocess
import sys
import tempfile

NOT_SET = "не задана"
NO_ANSWER = "не отвечает"
# case, environment changes (None removes), variable the line must name, what it says of it
CASES = [
    ("no DISPLAY", {"DISPLAY": None}, "DISPLAY", NOT_SET),
    ("DISPLAY set empty", {"DISPLAY": ""}, "DISPLAY", NOT_SET),
    ("a DISPLAY no server answers", {"DISPLAY": ":65535"}, "DISPLAY", NO_ANSWER),
    ("Wayland asked for, no WAYLAND_DISPLAY", {"QT_QPA_PLATFORM": "wayland"}, "WAYLAND_DISPLAY", NOT_SET),
    ("a Wayland session, no display at all", {"XDG_SESSION_TYPE": "wayland"}, "WAYLAND_DISPLAY", NOT_SET),
    ("X11 asked for in a Wayland session, no DISPLAY", {"QT_QPA_PLATFORM": "xcb", "XDG_SESSION_TYPE": "wayland"},
     "DISPLAY", NOT_SET),
]
CLEARED = ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")


def run(program_path, changes, runtime_directory):
    environment = {key: value for key, value in os.environ.items() if key not in CLEARED}
    environment.update({key: value for key, value in changes.items() if value is not None})
    # A desktop session always has a runtime directory; without one the
    # Wayland library complains on its own.
    environment["XDG_RUNTIME_DIR"] = runtime_directory
    return subprocess.run([program_path], env=environment, capture_output=True, text=True, timeout=20)


def main(program_path):
    problems = []
    with tempfile.TemporaryDirectory() as runtime_directory:
        results = [(case, run(program_path, changes, runtime_directory), variable, says)
                   for case, changes, variable, says in CASES]
    for case, result, variable, says in results:
        lines = result.stderr.splitlines()
        if result.returncode != 1:
            problems.append(f"{case}: exit status {result.returncode}, not 1")
        if len(lines) != 1:
            problems.append(f"{case}: {len(lines)} lines on standard error, not one: {result.stderr!r}")
        elif not (re.search(rf"\b{variable}\b", lines[0]) and re.search("[А-Яа-я]", lines[0])):
            problems.append(f"{case}: the line does not name {variable} in Russian: {lines[0]!r}")
        elif says not in lines[0]:
            problems.append(f"{case}: the line does not say {says!r} of {variable}: {lines[0]!r}")
    assert not problems, "\n".join(problems)


if __name__ == "__main__":
    main(sys.argv[1])
