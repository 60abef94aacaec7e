#!/usr/bin/python3
"""Runs Orca as /usr/bin/orca does with --debug-file LOG --user-prefs DIR,
but writes the debug file line by line, starts even where another Orca of
the same user runs, and is not called "orca" (orca_speech.py tells why).
Usage: orca-launcher.py LOG DIR"""

import sys

from orca import debug


def main(log_path, prefs_dir):
    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(log_path, "w", buffering=1, encoding="utf-8", errors="backslashreplace")
    from orca import orca
    manager = orca.getSettingsManager()
    manager.activate(prefs_dir, {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
