#!/usr/bin/python3
"""The real program started where no display can be opened: one line in
Russian on standard error that names the variable to look at and says
whether it is not set (or set empty) or names a display that does not
answer, and exit status 1, never an abort. A platform plugin that is not
there, or is there and does not load, is named in a first line of its own,
Qt's words following, and the display is not blamed. --help and --version
answer without a display; any other argument is refused in one line."""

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
# case, environment, what the first line says of the plugin
PLATFORM_CASES = [
    ("a platform plugin that is not there", {"QT_QPA_PLATFORM": "foo", "DISPLAY": ":0"},
     'модуль платформы "foo" не найден'),
    ("a platform plugin missing a library",
     {"QT_QPA_PLATFORM": "tetradsbroken", "QT_QPA_PLATFORM_PLUGIN_PATH": os.environ["TETRADS_BROKEN_PLATFORM_DIR"]},
     'модуль платформы "tetradsbroken" не загружается'),
]
OFFSCREEN = {"QT_QPA_PLATFORM": "offscreen"}
VERSION = r"tetrads \d+\.\d+\n"
# case, arguments, environment, exit status, standard output (a pattern), standard error (a pattern)
ARGUMENT_CASES = [
    ("--help without a display", ["--help"], {}, 0, r"Usage: \S*tetrads \[options\]\n(.*\n)*.*--version.*\n", ""),
    ("--version without a display", ["--version"], {}, 0, VERSION, ""),
    ("-v without a display", ["-v"], {}, 0, VERSION, ""),
    ("--version after an option of Qt's own", ["-platform", "offscreen", "--version"], {}, 0, VERSION, ""),
    ("an unknown option", ["--bogus"], OFFSCREEN, 2, "", r"tetrads: [а-я ]*«--bogus»[^\n]*\n"),
    ("a file name", ["урок.txt"], OFFSCREEN, 2, "", r"tetrads: [а-я ]*«урок\.txt»[^\n]*\n"),
    ("--help with an unknown option", ["--help", "--bogus"], OFFSCREEN, 2, "", r"tetrads: [а-я ]*«--bogus»[^\n]*\n"),
]
CLEARED = ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")


def run(program_path, changes, runtime_directory, arguments=()):
    environment = {key: value for key, value in os.environ.items() if key not in CLEARED}
    environment.update({key: value for key, value in changes.items() if value is not None})
    # A desktop session always has a runtime directory; without one the
    # Wayland library complains on its own.
    environment["XDG_RUNTIME_DIR"] = runtime_directory
    return subprocess.run([program_path, *arguments], env=environment, capture_output=True, text=True, timeout=20)


def platform_problems(case, result, says):
    lines = result.stderr.splitlines()
    if result.returncode != 1:
        return [f"{case}: exit status {result.returncode}, not 1"]
    if not lines or says not in lines[0]:
        return [f"{case}: the first line does not say {says!r}: {result.stderr!r}"]
    if "экран" in result.stderr:
        return [f"{case}: the display is blamed: {result.stderr!r}"]
    if not any("Qt platform plugin" in line for line in lines[1:]):
        return [f"{case}: Qt's own words do not follow: {result.stderr!r}"]
    return []


def argument_problems(case, result, status, output, errors):
    problems = []
    if result.returncode != status:
        problems.append(f"{case}: exit status {result.returncode}, not {status}")
    if not re.fullmatch(output, result.stdout):
        problems.append(f"{case}: standard output is {result.stdout!r}")
    if not re.fullmatch(errors, result.stderr):
        problems.append(f"{case}: standard error is {result.stderr!r}")
    return problems


def main(program_path):
    problems = []
    with tempfile.TemporaryDirectory() as runtime_directory:
        results = [(case, run(program_path, changes, runtime_directory), variable, says)
                   for case, changes, variable, says in CASES]
        for case, changes, says in PLATFORM_CASES:
            problems += platform_problems(case, run(program_path, changes, runtime_directory), says)
        for case, arguments, changes, status, output, errors in ARGUMENT_CASES:
            result = run(program_path, changes, runtime_directory, arguments)
            problems += argument_problems(case, result, status, output, errors)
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
