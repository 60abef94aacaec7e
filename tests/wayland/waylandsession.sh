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

session_dir=$(mktemp -d)
started=()

stop_started() {
    local index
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
    echo "waylandsession: gave up waiting for: $*" >&2
    return 1
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$session_dir/display" 2>"$session_dir/xvfb.log" &
started+=($!)
wait_for test -s "$session_dir/display" || { cat "$session_dir/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(cat "$session_dir/display")"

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

setsid timeout --kill-after=5 45 dbus-run-session -- "$@" &
command_pid=$!
wait "$command_pid"
status=$?
command_pid=
exit "$status"
