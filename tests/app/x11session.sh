#!/bin/bash
# Runs a command inside a private desktop: Xvfb on a display no one else
# uses, the openbox window manager on it, and a session bus of its own (the
# accessibility bus starts on it when first asked for). Every process started
# here is stopped on the way out; the exit status is the command's.
# The screen is 1024 x 768 unless TETRADS_TEST_SCREEN gives another size
# (e.g. 1280x1024).
# Usage: x11session.sh command [argument...]
set -uo pipefail

session_name=x11session
source "$(dirname "$0")/session-lib.sh"

start_xvfb "${TETRADS_TEST_SCREEN:-1024x768}"
# On a busy machine the display may not answer yet when its number is told.
display_answers() { xdpyinfo >/dev/null 2>&1; }
wait_for display_answers || { cat "$session_dir/xvfb.log" >&2; exit 1; }

openbox >"$session_dir/openbox.log" 2>&1 &
started+=($!)
wait_for wmctrl -m >/dev/null 2>&1 || { cat "$session_dir/openbox.log" >&2; exit 1; }

export XDG_RUNTIME_DIR="$session_dir/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

run_session_command "$@"
