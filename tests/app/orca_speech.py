"""The Orca screen reader on the test's display and buses, and what it
speaks, read from its debug log: every utterance is logged there as
"SPEECH OUTPUT: '...'" as it goes to the speech server.

Meant to run inside orca-session.sh, which gives Orca and its speech server
a home of their own. Speech Dispatcher is started here, on a socket of its
own, rather than left to be started by Orca (it would then outlive the
test). Orca is started by orca-launcher.py, the way /usr/bin/orca starts it
with --debug-file and --user-prefs, with three differences a test needs:
  - the debug file is written line by line (/usr/bin/orca leaves it in 8 KB
    blocks, so the last of what Orca spoke would lie unwritten in memory);
  - it does not refuse to start when another Orca of the same user runs (its
    launcher looks for any process called "orca" of the user, on any
    display: a person's own screen reader, or another copy of this test);
  - its process is not called "orca", so a person's "orca --replace" does
    not end it, and it keeps no one's own Orca from starting.
Everything else, the event handling, the scripts and the speech, is Orca's.

Orca handles what the program tells it one event at a time, from a queue,
and logs each event it queues, takes from the queue and finishes. A wait
for speech therefore ends as soon as what it waits for is spoken, or, when
it is not, once Orca has finished every event it was told of and nothing
more has come for QUIET seconds: then it has said all it will say.
"""

import html
import os
import re
import subprocess
import sys
import time

from waiting import DEADLINE, Timeout, wait_until

# How long Orca has to be idle before a wait that has not heard what it
# waits for gives up: long enough for events still in flight on the bus on
# a busy machine; a wait that hears what it waits for ends at once.
QUIET = 1.5

_SPEECH = re.compile(r"SPEECH OUTPUT: '(?P<text>.*)'(?: voice=(?P<voice>[\w-]+))?\s*(?:\{[^{}]*\})?\s*$")
# Orca's focus, as it logs it after each event and whenever it moves it.
_FOCUS = re.compile(r"(?:EVENT MANAGER: locusOfFocus: |ORCA: Changing locusOfFocus from .* to )"
                    r"\[(?P<role>[^|\]]*) \| (?P<name>[^\]]*)\](?: activeScript| ?\. Notify)")
_MOVED = re.compile(r"ORCA: Changing locusOfFocus from .* to \[(?P<role>[^|\]]*) \| (?P<name>[^\]]*)\]\. Notify")
# What Orca hands to Speech Dispatcher after its own changes to a text
# (punctuation, its pronunciation dictionary): SSML, with a mark before each
# word or run of numbers.
_SENT = re.compile(r"SPEECH DISPATCHER: Speaking '<speak>(?P<ssml>.*)</speak>'")
_MARK = re.compile(r"<mark [^>]*/>")
_READY = "ORCA: Starting ATSPI registry."
_LAUNCHER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca-launcher.py")


def utterances(lines):
    """What Orca spoke in these log lines, in order."""
    return [match["text"] for match in map(_SPEECH.search, lines) if match]


def sent(lines):
    """What Orca sent to the synthesiser in these log lines, in order, as
    plain text."""
    return [html.unescape(_MARK.sub("", match["ssml"])) for match in map(_SENT.search, lines) if match]


def transcript(lines):
    """What Orca spoke, one utterance a line, for a failure message."""
    spoken = utterances(lines)
    return "\n".join(f"    {text!r}" for text in spoken) if spoken else "    (nothing)"


def focus(lines):
    """Orca's focus after these log lines, as (role, name), or None if they
    do not tell."""
    found = [match for match in map(_FOCUS.search, lines) if match]
    return (found[-1]["role"], found[-1]["name"]) if found else None


def after_last_move(lines):
    """The focus Orca last moved to in these lines, as (role, name), and the
    lines from that move on; (None, []) if it did not move."""
    for index in range(len(lines) - 1, -1, -1):
        match = _MOVED.search(lines[index])
        if match:
            return (match["role"], match["name"]), lines[index:]
    return None, []


class Orca:
    """Speech Dispatcher and Orca, running while the block lasts, and Orca's
    debug log as read so far (self.lines). locale sets the language Orca
    speaks in (its role names, its messages)."""

    def __init__(self, locale):
        home = os.environ.get("TETRADS_ORCA_HOME")
        if not home or os.environ.get("HOME") != home:
            raise RuntimeError("run this inside orca-session.sh: Orca would use the settings of the user")
        self.log_path = os.environ.get("TETRADS_ORCA_LOG") or os.path.join(home, "orca-debug.log")
        self._prefs = os.path.join(home, "orca")
        self._speechd_log = os.path.join(home, "speech-dispatcher.out")
        socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        self._environment = dict(os.environ, LANG=locale, LC_ALL=locale, SPEECHD_ADDRESS=f"unix_socket:{socket}")
        self._environment.pop("LANGUAGE", None)
        self.lines = []
        self._unread = b""
        self._file = None
        self._queued = self._taken = self._pruned = 0
        self._processing = False
        self.speechd = self.orca = None

        with open(self._speechd_log, "w") as log:
            self.speechd = subprocess.Popen(
                ["speech-dispatcher", "--run-single", "--timeout", "0", "--communication-method", "unix_socket",
                 "--socket-path", socket, "--log-dir", home],
                env=self._environment, stdout=log, stderr=subprocess.STDOUT)
        try:
            wait_until(lambda: os.path.exists(socket) or self._ended(self.speechd, "Speech Dispatcher"),
                       "Speech Dispatcher's socket")
            self.orca = subprocess.Popen([sys.executable, _LAUNCHER, self.log_path, self._prefs],
                                         env=self._environment, stdin=subprocess.DEVNULL)
            try:
                wait_until(lambda: self._read() or self._ended(self.orca, "Orca")
                           or any(_READY in line for line in self.lines), "Orca to start")
            except Timeout as timeout:
                raise Timeout(f"{timeout}; " + self._log_tail()) from None
        except BaseException:
            self.close()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def close(self):
        """Ends Orca (it says "Screen reader off" on the way) and then the
        speech server."""
        for process in (self.orca, self.speechd):
            if process is None or process.poll() is not None:
                continue
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        if self._file:
            self._read()
            self._file.close()
            self._file = None

    def _ended(self, process, what):
        if process.poll() is not None:
            raise AssertionError(f"{what} ended with status {process.returncode}; " + self._log_tail())
        return False

    def _log_tail(self):
        tail = "".join(line + "\n" for line in self.lines[-40:])
        speechd = ""
        for path in (self._speechd_log, os.path.join(os.path.dirname(self._speechd_log), "speech-dispatcher.log")):
            if os.path.exists(path):
                with open(path, errors="replace") as log:
                    speechd += log.read()[-2000:]
        return f"the end of Orca's log:\n{tail}\nSpeech Dispatcher said:\n{speechd}"

    def _read(self):
        """Takes in what Orca has written to its log since the last read, up
        to its last whole line. Returns nothing (for use in waits)."""
        if self._file is None:
            if not os.path.exists(self.log_path):
                return
            self._file = open(self.log_path, "rb")
        self._unread += self._file.read()
        *whole, self._unread = self._unread.split(b"\n")
        for raw in whole:
            line = raw.decode("utf-8", errors="backslashreplace")
            self.lines.append(line)
            if "EVENT MANAGER: Queueing " in line:
                self._queued += 1
            elif "EVENT MANAGER: Dequeued " in line:
                self._taken += 1
            elif "EVENT MANAGER: Pruning " in line:
                self._pruned += 1
            elif line.startswith("vvvvv PROCESS OBJECT EVENT "):
                self._processing = True
            elif line.startswith("^^^^^ PROCESS OBJECT EVENT "):
                self._processing = False

    @property
    def idle(self):
        """Whether Orca has finished every event it has queued."""
        return not self._processing and self._queued - self._pruned <= self._taken

    def mark(self):
        """Where Orca's log stands now, for since()."""
        self._read()
        return len(self.lines)

    def since(self, mark):
        self._read()
        return self.lines[mark:]

    def wait_idle(self, timeout=DEADLINE):
        """Waits until Orca has finished the events it has been told of."""
        wait_until(lambda: self._read() or self.idle, "Orca to finish what it was told", timeout)

    def hear(self, mark, problem, timeout=DEADLINE):
        """Waits until problem(lines of the log since mark) is None (what it
        checks has been spoken) or Orca has said all it will say, and
        returns the last problem (None if none). Fails if Orca stops or is
        still busy after timeout seconds."""
        deadline = time.monotonic() + timeout
        quiet_since, seen = time.monotonic(), -1
        while True:
            self._read()
            found = problem(self.lines[mark:])
            if found is None:
                return None
            now = time.monotonic()
            if not self.idle or len(self.lines) != seen:
                quiet_since, seen = now, len(self.lines)
            elif now - quiet_since >= QUIET:
                return found
            if self.orca.poll() is not None:
                raise AssertionError(f"Orca ended with status {self.orca.returncode} while {found}")
            if now > deadline:
                raise Timeout(f"Orca was still busy after {timeout} s, while {found}; " + self._log_tail())
            time.sleep(0.05)
