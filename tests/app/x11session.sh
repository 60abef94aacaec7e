#!/bin/bash
# Runs a command inside a private desktop: Xvfb on a display no one else
# uses, the openbox window manager on it, and a session bus of its own (the
# accessibility bus starts on it when first asked for). Every process started
# here is stopped on the way out; the exit status is the command's.
# The screen is 1024 x 768 unless TETRADS_TEST_SCREEN gives another size
# (e.g. 1280x1024).
# Usage: x11session.sh command [argument...]
set -uo pipefail

session_dir=$(mktemp -d)
started=()

stop_started() {
    local index
    # Still running only if this script was stopped: end the command with
    # everything it started (its own process group).
    [ -n "${command_pid:-}" ] && kill -- "-$command_pid" 2>/dev/null && wait "$command_pid" 2>/dev/null
    for ((index = ${#started[@]} - 1; index >= 0; --index)); do
        kill "${started[index]}" 2>/dev/null
        wait "${started[index]}" 2>/dev/null
    done
    rm -rf "$session_dir"
}
trap stop_started EXIT
trap 'exit 143' TERM INT HUP

# Waits up to ten seconds for a check to pass.
wait_for() {
    local tries
    for ((tries = 0; tries < 200; ++tries)); do
        "$@" && return 0
        sleep 0.05
    done
    echo "x11session: gave up waiting for: $*" >&2
    return 1
}

# -displayfd makes the server take the first free display and tell us which.
Xvfb -displayfd 3 -screen 0 "${TETRADS_TEST_SCREEN:-1024x768}x24" -nolisten tcp 3>"$session_dir/display" 2>"$session_dir/xvfb.log" &
started+=($!)
wait_for test -s "$session_dir/display" || { cat "$session_dir/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(cat "$session_dir/display")"

openbox >"$session_dir/openbox.log" 2>&1 &
started+=($!)
wait_for wmctrl -m >/dev/null 2>&1 || { cat "$session_dir/openbox.log" >&2; exit 1; }

export XDG_RUNTIME_DIR="$session_dir/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# In the background, so that a signal to this script is handled at once, and
# in a process group of its own, so that all it started can be ended with it.
# A command that hangs is stopped well before ctest's own limit of a minute.
setsid timeout --kill-after=5 45 dbus-run-session -- "$@" &
command_pid=$!
wait "$command_pid"
status=$?
command_pid=
exit "$status"
