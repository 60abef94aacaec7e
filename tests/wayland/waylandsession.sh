#!/bin/bash
# Runs a command inside a private Wayland desktop: the weston compositor,
# shown on an Xvfb display of its own (weston's headless backend has no
# keyboard or pointer, so nothing could be typed or closed there), and a
# session bus of its own. The command gets WAYLAND_DISPLAY for the program
# and, in DISPLAY, the X display that weston is shown on, to type, click
# and take pictures through; the program must be started without DISPLAY.
# Every process started here is stopped on the way out; the exit status is
# the command's.
# Usage: waylandsession.sh command [argument...]
set -uo pipefail

session_name=waylandsession
source "$(dirname "$0")/../app/session-lib.sh"

start_xvfb 1024x768

export XDG_RUNTIME_DIR="$session_dir/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# A plain background to find the window on; no panel, no on-screen keyboard,
# no screen blanking.
cat >"$session_dir/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff204080
[input-method]
path=
INI
export WAYLAND_DISPLAY=wayland-tetrads
weston --config="$session_dir/weston.ini" --backend=x11-backend.so --use-pixman \
    --width=800 --height=600 --socket="$WAYLAND_DISPLAY" >"$session_dir/weston.log" 2>&1 &
started+=($!)
wait_for test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || { cat "$session_dir/weston.log" >&2; exit 1; }

run_session_command "$@"
