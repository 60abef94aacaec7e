#!/usr/bin/python3
"""The window wears what the desktop's settings portal asks from its very
first frame: its pictures are taken straight from the X server from the
moment the window is mapped (firstframes), on a loaded machine, two busy
loops beside it, and none of them shows the light face the window would
have had without the portal. Each case starts the program several times.

Usage: first_frame_colours.py CASE FIRSTFRAMES PROGRAM, with CASE one of
CASES."""

import contextlib
import os
import subprocess
import sys
import tempfile

import pixels
from desktop_colours import FUSION_FACE, Portal

STARTS = 5
WATCHED_MS = 1500
# More light pixels than a dark window's texts and edges have.
MOST_LIGHT_PER_THOUSAND = 150

CASES = {
    # face: what the window's face ends as; dark: every picture dark.
    "dark": dict(portal=["color-scheme=1", "contrast=0"], face=None, dark=True),
    "high_contrast": dict(portal=["color-scheme=0", "contrast=1"], face=(255, 255, 255), dark=False),
}


@contextlib.contextmanager
def busy_loops(count=2):
    loops = [subprocess.Popen(["sh", "-c", "while :; do :; done"]) for _ in range(count)]
    try:
        yield
    finally:
        for loop in loops:
            loop.kill()
            loop.wait()


def pictures(firstframes, program):
    """(milliseconds, face, light per thousand) of each picture taken."""
    taken = subprocess.run([firstframes, str(WATCHED_MS), program], check=True, capture_output=True,
                           text=True, timeout=30).stdout
    rows = []
    for line in taken.splitlines():
        milliseconds, face, light = line.split()
        rows.append((int(milliseconds), tuple(int(c) for c in face.split(",")), int(light)))
    return rows


def problems_in(rows, case):
    if not rows:
        return ["no picture taken"]
    found = []
    light = [(milliseconds, face) for milliseconds, face, _ in rows if face == FUSION_FACE]
    if light:
        found.append(f"the light face {FUSION_FACE} in {len(light)} pictures, from +{light[0][0]} ms "
                     f"to +{light[-1][0]} ms")
    if case["dark"]:
        found += [f"+{milliseconds} ms: face {face}, {lit}/1000 light, not dark"
                  for milliseconds, face, lit in rows
                  if face != FUSION_FACE and (pixels.relative_luminance(face) >= 0.05
                                              or lit > MOST_LIGHT_PER_THOUSAND)]
    last = rows[-1][1]
    wanted = case["face"]
    if (wanted is not None and last != wanted) or (case["dark"] and pixels.relative_luminance(last) >= 0.05):
        found.append(f"the window ends with the face {last}, not the one asked for")
    return found


def main(name, firstframes, program):
    case = CASES[name]
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        os.environ.update(XDG_CURRENT_DESKTOP="GNOME", XDG_CONFIG_HOME=scratch)
        with Portal(case["portal"]), busy_loops():
            for start in range(1, STARTS + 1):
                rows = pictures(firstframes, program)
                faces = sorted({face for _, face, _ in rows})
                print(f"start {start}: {len(rows)} pictures, first at +{rows[0][0] if rows else '-'} ms, "
                      f"faces {faces}")
                failures += [f"start {start}: {problem}" for problem in problems_in(rows, case)]
    assert not failures, "\n".join(failures)


if __name__ == "__main__":
    main(*sys.argv[1:])
