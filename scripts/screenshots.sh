#!/bin/bash
# Takes a picture of the real program's window in each phase of the lesson:
# input.png (as it opens, but with the focus moved on to Step 1, as a
# blinking caret would make no two pictures alike), tetrads.png (after Step 1
# on 1A2F) and result.png (after Step 2). It runs the program on a private X
# server with a window manager (tests/app/x11session.sh), in a fixed style,
# locale and configuration, so that the same build gives the same pixels.
# The README's pictures and the tests' reference pictures are made by it.
# Usage: screenshots.sh [--frame] [--dark | --portal SETTINGS] OUTPUT_DIRECTORY [PROGRAM]
#   --frame   takes the window manager's frame in too (for the README)
#   --dark    on a desktop whose settings portal asks for dark
#   --portal  with a stand-in settings portal started with these arguments
#             (tests/app/settingsportal.py), e.g. "color-scheme=1 contrast=1"
#   PROGRAM   defaults to build/app/tetrads, built as scripts/run.sh does
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# Debian's own ImageMagick and Python (with its GObject bindings), whatever
# else is first on the PATH.
PATH=/usr/bin:$PATH

options=()
import_options=()
portal_settings=""
while [ $# -gt 0 ]; do
    case "$1" in
    --frame) options+=(--frame); import_options=(-frame); shift ;;
    --dark) portal_settings="color-scheme=1"; shift ;;
    --portal) portal_settings="$2"; shift 2 ;;
    *) break ;;
    esac
done
[ -z "$portal_settings" ] || options+=(--portal "$portal_settings")
[ $# -ge 1 ] || { sed -n '2,14p' "$0" >&2; exit 2; }
output="$(mkdir -p "$1" && cd "$1" && pwd)"
program="${2:-}"
if [ -z "$program" ]; then
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$root/build" --target tetrads >/dev/null
    program="$root/build/app/tetrads"
fi
program="$(cd "$(dirname "$program")" && pwd)/$(basename "$program")"

if [ -z "${TETRADS_SCREENSHOT_SESSION:-}" ]; then
    TETRADS_SCREENSHOT_SESSION=1 exec "$root/tests/app/x11session.sh" "$0" "${options[@]}" "$output" "$program"
fi

# Waits up to ten seconds for a check to pass.
wait_for() {
    local tries
    for ((tries = 0; tries < 200; ++tries)); do
        "$@" && return 0
        sleep 0.05
    done
    echo "screenshots: gave up waiting for: $*" >&2
    return 1
}

client_size() {
    xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'
}

extents() {
    xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' '
}

has_extents() {
    [ -n "$(extents)" ]
}

client_fitted() {
    [ "$(client_size)" = "$1" ]
}

# Pictures repeat once the window has settled.
shoot() {
    local name=$1 previous="$work/previous.png" tries
    import "${import_options[@]}" -window "$window" "$previous"
    for ((tries = 0; tries < 40; ++tries)); do
        sleep 0.1
        import "${import_options[@]}" -window "$window" "$output/$name"
        cmp -s "$previous" "$output/$name" && return 0
        cp "$output/$name" "$previous"
    done
    echo "screenshots: the window did not settle for $name" >&2
    return 1
}

work=$(mktemp -d)
mkdir "$work/config"
cleanup() {
    if [ -n "${pid:-}" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    # The stand-in portal ends with its input.
    if [ -n "${portal_PID:-}" ]; then
        exec {portal[1]}>&-
        wait "$portal_PID" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

if [ -n "$portal_settings" ]; then
    # shellcheck disable=SC2086 # the settings are words of their own
    coproc portal { python3 "$root/tests/app/settingsportal.py" $portal_settings; }
    read -r ready <&"${portal[0]}"
    [ "$ready" = ready ] || { echo "screenshots: the stand-in settings portal did not start" >&2; exit 1; }
fi

env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u QT_QPA_PLATFORMTHEME -u QT_SCALE_FACTOR \
    -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI -u QT_ENABLE_HIGHDPI_SCALING \
    LC_ALL=C.UTF-8 LANG=C.UTF-8 QT_STYLE_OVERRIDE=Fusion XDG_CONFIG_HOME="$work/config" \
    "$program" &
pid=$!

# The window fits its client area to the manager's frame once it knows it,
# so that the outer size is the described one, as the tests hold it.
read -r outer_width outer_height < <(PYTHONPATH="$root/tests/pysupport" python3 -c \
    'from windowfacts import OUTER_SIZE; print(*OUTER_SIZE)')
window=$(xdotool search --sync --onlyvisible --pid "$pid" --name . | head -n 1)
wait_for has_extents
IFS=, read -r left right top bottom <<<"$(extents)"
wait_for client_fitted "$((outer_width - left - right))x$((outer_height - top - bottom))"
# The pointer stays off the window, so that nothing is hovered.
xdotool mousemove 0 0
xdotool windowactivate --sync "$window" 2>/dev/null || true

xdotool key --delay 30 Tab
shoot input.png
xdotool key --delay 30 shift+Tab Home
xdotool type --delay 30 1a2f
xdotool key --delay 30 Tab space
shoot tetrads.png
xdotool key --delay 30 space
shoot result.png
