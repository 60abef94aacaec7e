"""The one way the tests of the real program wait: poll a condition until
it holds, and fail saying what was waited for."""

import time

from gi.repository import GLib

# How long a wait goes on before it fails: long enough for a machine busy
# with other builds, short enough to fail within the session's 45 s.
DEADLINE = 30.0


class Timeout(AssertionError):
    pass


def wait_until(condition, what, timeout=DEADLINE, interval=0.05):
    """Polls condition until it returns something true, and returns that. A
    bus error on the way (a control gone while it was read) counts as not
    yet."""
    deadline = time.monotonic() + timeout
    last_error = None
    while time.monotonic() < deadline:
        try:
            value = condition()
            if value:
                return value
        except GLib.Error as error:
            last_error = error
        time.sleep(interval)
    raise Timeout(f"gave up waiting for {what}" + (f" (last error: {last_error})" if last_error else ""))
