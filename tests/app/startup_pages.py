#!/usr/bin/python3
"""What a start never runs is kept apart from what it does: the code that
runs only on a learner's keys, clicks and drops, a screen reader's requests
or a refusal, and the tables read only when an exception is thrown, each lie
in a mapping of the program's file of their own. The kernel brings a file's
pages in 64 KB around each page read, but never across a mapping's end: once
the window has shown its first frame and the focus is in the input field,
no page of either is in memory. A key brings the code in; the refusal of an
incomplete field, the tables. Needs a release build: an unoptimised one
keeps its cold code with the rest."""

import os
import subprocess
import sys
import time

import desktop
import pixels
from waiting import wait_until

# Each part kept apart, and a neighbour that start-up reads.
COLD_CODE = ".text.unlikely"
UNWINDING_TABLES = ".eh_frame_hdr"
NEIGHBOURS = {COLD_CODE: ".text", UNWINDING_TABLES: ".rodata"}


def section_offsets(path):
    """Each named section's place in the file."""
    listing = subprocess.run(["readelf", "-SW", path], check=True, capture_output=True, text=True).stdout
    offsets = {}
    for line in listing.splitlines():
        fields = line.replace("[ ", "[").split()
        if len(fields) > 5 and fields[0].startswith("[") and fields[0][1:-1].isdigit():
            offsets[fields[1]] = int(fields[4], 16)
    return offsets


def file_mappings(pid):
    """The mappings of the program's own file: (first offset, end offset,
    resident KiB) each."""
    program = os.stat(f"/proc/{pid}/exe")
    mappings = []
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            fields = line.split()
            if "-" in fields[0] and len(fields) >= 6:
                start, end = (int(value, 16) for value in fields[0].split("-"))
                ours = int(fields[4]) == program.st_ino
                first = int(fields[2], 16)
            elif fields[0] == "Rss:" and ours:
                mappings.append((first, first + end - start, int(fields[1])))
    return mappings


def mapping_of(pid, offset):
    return next(mapping for mapping in file_mappings(pid) if mapping[0] <= offset < mapping[1])


def resident_kib(pid, offset):
    return mapping_of(pid, offset)[2]


def main(program_path):
    with desktop.Program(program_path, accessible=False) as program:
        window_id = desktop.main_window_id(program.pid)
        wait_until(lambda: len(set(pixels.window_picture(window_id).pixels(0, 0, 200, 200))) > 2,
                   "the window's first frame")
        # Long enough for the window manager to give the window the focus,
        # and the field to draw its caret: what comes after start.
        time.sleep(1.0)
        offsets = section_offsets(f"/proc/{program.pid}/exe")
        for part, neighbour in NEIGHBOURS.items():
            assert part in offsets, f"the program has no section {part}, as a release build has"
            assert mapping_of(program.pid, offsets[part]) != mapping_of(program.pid, offsets[neighbour]), \
                f"{part} shares its mapping with {neighbour}: {file_mappings(program.pid)}"
            assert resident_kib(program.pid, offsets[part]) == 0, \
                f"{part} is in memory after start: {file_mappings(program.pid)}"

        desktop.press_keys("Home", "Delete")
        wait_until(lambda: resident_kib(program.pid, offsets[COLD_CODE]) > 0, "the key's code in memory")
        assert resident_kib(program.pid, offsets[UNWINDING_TABLES]) == 0, "a key alone read the unwinding tables"
        # Leaving the field, now incomplete, is refused with an exception.
        desktop.press_keys("Tab")
        wait_until(lambda: resident_kib(program.pid, offsets[UNWINDING_TABLES]) > 0,
                   "the unwinding tables in memory after the refusal")


if __name__ == "__main__":
    main(sys.argv[1])
