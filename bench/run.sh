#!/bin/bash
# Benchmarks of tetrads against a minimal Qt Widgets window (the floor) and
# against its plain-Qt twin (the window's own description built from Qt's
# widgets, same fonts and geometry, no behaviour), in a D-Bus session with
# the accessibility bus running, as on a desktop:
# - instructions from start to the end of the first frame (callgrind, dumped
#   after the first flush of the window's backing store), alternating;
# - start-up wall time to the first paint and peak memory, alternating the
#   two programs in one run under a private X server;
# - the micro-benchmarks (offscreen): each click handler with its relayout
#   and repaint, one typed character against the same keystroke in a plain
#   QLineEdit, in time and in instructions; the mask engine alone.
# The session has no settings portal, unless TETRADS_BENCH_PORTAL gives the
# settings of the tests' stand-in for one (e.g. "color-scheme=1", a dark
# desktop), which then answers in it.
# Usage: bench/run.sh [runs-per-program, default 21] [instruction runs, default 3]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-21}"
instruction_runs="${2:-3}"
build="$root/build-bench"

if [ -z "${TETRADS_BENCH_SESSION:-}" ]; then
    "$root/scripts/ensure-packages.sh" "$root"/scripts/packages-*.txt "$root/bench/packages.txt"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DTETRADS_BENCHMARKS=ON >/dev/null
    cmake --build "$build"
    exec env TETRADS_BENCH_SESSION=1 dbus-run-session -- "$0" "$@"
fi

# The X server is started as the tests start theirs; it is stopped, and the
# work folder removed, on the way out.
session_name=bench
source "$root/tests/app/session-lib.sh"
start_xvfb 1280x1024
workdir="$session_dir"
export XDG_RUNTIME_DIR="$workdir/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Asking for the accessibility bus starts it, as a desktop session does;
# it ends with the session bus.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
if [ -n "${TETRADS_BENCH_PORTAL:-}" ]; then
    # It ends with its standard input, or when stopped on the way out.
    # Debian's own Python, which has the GObject bindings it needs.
    coproc portal { exec /usr/bin/python3 "$root/tests/app/settingsportal.py" $TETRADS_BENCH_PORTAL; }
    started+=("$portal_PID")
    read -r ready <&"${portal[0]}"
    [ "$ready" = ready ] || { echo "bench: the stand-in portal did not start" >&2; exit 1; }
    echo "A settings portal answers: $TETRADS_BENCH_PORTAL"
fi

probe="$build/bench/startup-probe"
programs=("tetrads:$build/app/tetrads" "floor:$build/bench/floor" "twin:$build/bench/twin")

median() { # values on stdin
    sort -g | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
                                        printf "%.2f %.2f %.2f\n", m, v[1], v[NR] }'
}

# Instructions from the start of the process to the end of the first flush
# of its window's backing store: the first dump callgrind writes.
first_frame_instructions() { # program
    local out="$workdir/callgrind.out"
    rm -f "$out"*
    "$probe" valgrind --tool=callgrind --dump-after='QBackingStore::flush*' \
        --callgrind-out-file="$out" "$1" >/dev/null 2>"$workdir/valgrind.log" || {
        cat "$workdir/valgrind.log" >&2
        return 1
    }
    awk '/^(summary|totals):/ { print $2; exit }' "$out.1"
}

# One untimed start of each warms the page cache and the font cache.
for entry in "${programs[@]}"; do "$probe" "${entry#*:}" >/dev/null; done

for run in $(seq "$instruction_runs"); do
    for entry in "${programs[@]}"; do
        echo "${entry%%:*} $(first_frame_instructions "${entry#*:}")" >>"$workdir/instructions"
    done
done
for program in tetrads floor twin; do
    read -r im il ih <<<"$(grep "^$program " "$workdir/instructions" | cut -d' ' -f2 | median)"
    eval "${program}_instructions=$im ${program}_low=$il ${program}_high=$ih"
done
echo "Instructions, start to first frame, median of $instruction_runs runs each (callgrind):"
awk -v a="$tetrads_instructions" -v al="$tetrads_low" -v ah="$tetrads_high" \
    -v b="$floor_instructions" -v bl="$floor_low" -v bh="$floor_high" 'BEGIN {
        printf "  tetrads %.2f M (%.2f-%.2f), floor %.2f M (%.2f-%.2f)\n", a / 1e6, al / 1e6, ah / 1e6, b / 1e6, bl / 1e6, bh / 1e6
        printf "  ratio tetrads/floor: instructions %.3f (target 1.20)\n", a / b }'
awk -v a="$tetrads_instructions" -v t="$twin_instructions" -v tl="$twin_low" -v th="$twin_high" 'BEGIN {
        printf "  twin %.2f M (%.2f-%.2f); ratio tetrads/twin: instructions %.3f (target 0.955)\n", t / 1e6, tl / 1e6, th / 1e6, a / t }'

for run in $(seq "$runs"); do
    for entry in "${programs[@]}"; do
        line="$("$probe" "${entry#*:}")"
        case "$line" in *" exit=0") ;; *) echo "bad run of ${entry%%:*}: $line" >&2; exit 1 ;; esac
        echo "${entry%%:*} $line" >>"$workdir/results"
    done
done

summary() { # program field
    grep "^$1 " "$workdir/results" | sed -E "s/.*$2=([0-9.]+).*/\1/" | median
}
echo
echo "Start-up to first paint and peak memory, $runs runs each, alternating:"
printf '  %-10s %-28s %-28s\n' program "startup ms: median (min-max)" "peak RSS KiB: median (min-max)"
for program in tetrads floor twin; do
    read -r tm tl th <<<"$(summary "$program" startup_ms)"
    read -r mm ml mh <<<"$(summary "$program" maxrss_kb)"
    printf '  %-10s %-28s %-28s\n' "$program" "$tm ($tl-$th)" "$mm ($ml-$mh)"
    eval "${program}_time=$tm ${program}_memory=$mm"
done
awk -v a="$tetrads_time" -v b="$floor_time" -v c="$tetrads_memory" -v d="$floor_memory" \
    'BEGIN { printf "  ratio tetrads/floor: startup %.3f (target 1.05), peak RSS %.3f (target 1.03)\n", a / b, c / d }'
awk -v a="$tetrads_time" -v b="$twin_time" -v c="$tetrads_memory" -v d="$twin_memory" \
    'BEGIN { printf "  ratio tetrads/twin: startup %.3f, peak RSS %.3f (target 1.00)\n", a / b, c / d }'

echo
echo "Micro-benchmarks (offscreen), median time and instructions per action:"
lesson="$build/bench/bench_lesson"
QT_QPA_PLATFORM=offscreen "$lesson" >"$workdir/lesson.log" 2>&1 || { cat "$workdir/lesson.log" >&2; exit 1; }
QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --collect-atstart=no \
    --callgrind-out-file="$workdir/lesson.callgrind" "$lesson" >/dev/null 2>&1
# Each measure's dump names it. Qt Test runs a benchmark twice, the first
# time to warm up: the last dump of each name counts.
dumps=0
while [ -f "$workdir/lesson.callgrind.$((dumps + 1))" ]; do
    dumps=$((dumps + 1))
    dump="$workdir/lesson.callgrind.$dumps"
    name="$(sed -n 's/^desc: Trigger: Client Request: //p' "$dump")"
    total="$(awk '/^(summary|totals):/ { print $2; exit }' "$dump")"
    echo "$name|$total"
done | awk -F'|' '{ total[$1] = $2; if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 } }
                  END { for (i = 1; i <= n; i++) print order[i] "|" total[order[i]] }' >"$workdir/lesson.instructions"
# Runs per measure under callgrind, as bench_lesson chooses them there.
valgrind_runs=31
while IFS='|' read -r name total; do
    ms="$(sed -n "s/.*measure $name: median \([0-9.]*\) ms.*/\1/p" "$workdir/lesson.log" | tail -1)"
    echo "$name|$ms|$((total / valgrind_runs))"
done <"$workdir/lesson.instructions" >"$workdir/lesson.table"
awk -F'|' '
    { printf "  %-16s %7.3f ms %10d instructions\n", $1, $2, $3; ms[$1] = $2; ins[$1] = $3 }
    END {
        printf "  keystroke / plain QLineEdit keystroke: instructions %.3f, time %.3f (target 1.25)\n",
               ins["keystroke"] / ins["plain keystroke"], ms["keystroke"] / ms["plain keystroke"]
        printf "  click handlers: target 0.5 ms each\n" }' "$workdir/lesson.table"

echo
QT_QPA_PLATFORM=offscreen "$build/bench/bench_maskengine" 2>&1 | grep -E -A1 "^(RESULT|FAIL)" | grep -v "^--"
