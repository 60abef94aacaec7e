#!/usr/bin/python3
"""What a burst of fast typing costs the Orca screen reader: a learner types
20 keys at about 40 a second into the window's first field, and Orca is
timed from the last key until it has finished every event it was told of,
with the count of events it queued and of utterances it spoke. Programs are
taken in turn, rounds times, so that both meet the same machine.

Run inside tests/app/orca-session.sh, with the tests' Python support on the
path, e.g.:
  PYTHONPATH=tests/pysupport:tests/app tests/app/orca-session.sh \\
      /usr/bin/python3 bench/orca_burst.py 5 build-bench/app/tetrads build-bench/bench/twin
The twin's field is a plain QLineEdit: there the 20 keys are characters;
in the masked field, four times Home and 1, A, 2, F over its positions."""

import statistics
import subprocess
import sys
import time

import desktop
import orca_lesson
import orca_speech
import waiting

TYPED_DELAY_MS = 25


def keys_for(program):
    if program.endswith("twin"):
        return [["type", "--delay", str(TYPED_DELAY_MS), "1A2F1A2F1A2F1A2F1A2F"]]
    return [["key", "--delay", str(TYPED_DELAY_MS), "Home", "1", "a", "2", "f"] for _ in range(4)]


def burst(orca, program):
    with desktop.Program(program) as running:
        window = desktop.main_window_id(running.pid)
        desktop.xdotool("windowactivate", "--sync", window)
        time.sleep(1.0)
        orca.wait_idle()
        mark = orca.mark()
        queued_before = orca._queued
        for keys in keys_for(program):
            subprocess.run(["xdotool", *keys], check=True)
        last_key = time.monotonic()
        orca.wait_idle(timeout=900)
        # Idle is judged on what has come so far: wait until nothing more does.
        quiet_since, seen = time.monotonic(), len(orca.since(mark))
        while time.monotonic() - quiet_since < orca_speech.QUIET:
            time.sleep(0.05)
            now_seen = len(orca.since(mark))
            if now_seen != seen or not orca.idle:
                quiet_since, seen = time.monotonic(), now_seen
        finished = quiet_since - last_key
        spoken = len(orca_speech.utterances(orca.since(mark)))
        return finished, orca._queued - queued_before, spoken


def main(rounds, *programs):
    results = {program: [] for program in programs}
    with orca_speech.Orca(orca_lesson.lesson_locale()) as orca:
        for _ in range(int(rounds)):
            for program in programs:
                results[program].append(burst(orca, program))
    for program, runs in results.items():
        seconds = statistics.median(run[0] for run in runs)
        events = statistics.median(run[1] for run in runs)
        spoken = statistics.median(run[2] for run in runs)
        print(f"{program}: Orca done {seconds:.2f} s after the last key, {events:.0f} events queued, "
              f"{spoken:.0f} utterances (medians of {len(runs)})")


if __name__ == "__main__":
    waiting.DEADLINE = 900
    main(*sys.argv[1:])
