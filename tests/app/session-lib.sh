# Shared by the scripts that run a command inside a private desktop
# (x11session.sh, ../wayland/waylandsession.sh) and by scripts run inside
# one. Sourced, not run. Every process the script records in "started" is
# stopped on the way out, last first, and session_dir is removed.
# The caller sets session_name, which its messages begin with. A caller may
# run with errexit: nothing here stops on a process already gone.

session_dir=$(mktemp -d)
started=()

stop_started() {
    local index
    # Still running only if the script was stopped: end the command with
    # everything it started (its own process group).
    [ -n "${command_pid:-}" ] && kill -- "-$command_pid" 2>/dev/null && wait "$command_pid" 2>/dev/null
    for ((index = ${#started[@]} - 1; index >= 0; --index)); do
        kill "${started[index]}" 2>/dev/null || true
        wait "${started[index]}" 2>/dev/null || true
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
    echo "$session_name: gave up waiting for: $*" >&2
    return 1
}

# Starts Xvfb with a screen of this size (e.g. 1024x768) on the first free
# display (-displayfd tells which) and exports DISPLAY. Without -noreset the
# server resets whenever its last client leaves, and a client that comes in
# meanwhile (the window manager, after a check that the display answers) is
# turned away.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$session_dir/display" 2>"$session_dir/xvfb.log" &
    started+=($!)
    wait_for test -s "$session_dir/display" || { cat "$session_dir/xvfb.log" >&2; exit 1; }
    export DISPLAY=":$(cat "$session_dir/display")"
}

# Runs the command on a session bus of its own and exits with its status.
# In the background, so that a signal to the script is handled at once, and
# in a process group of its own, so that all it started can be ended with it.
# A command that hangs is stopped well before ctest's own limit of a minute,
# or after TETRADS_SESSION_TIMEOUT seconds where a test is given longer.
run_session_command() {
    setsid timeout --kill-after=5 "${TETRADS_SESSION_TIMEOUT:-45}" dbus-run-session -- "$@" &
    command_pid=$!
    wait "$command_pid"
    local status=$?
    command_pid=
    exit "$status"
}
