#!/bin/bash
# Benchmarks: start-up time and peak memory of tetrads against a minimal Qt
# Widgets window (the floor), alternating the two in one run under a private
# X server, then the micro-benchmarks of the handlers, typing and the mask
# engine. Usage: bench/run.sh [runs-per-program, default 15]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-15}"
"$root/scripts/ensure-packages.sh" "$root"/scripts/packages-*.txt "$root/bench/packages.txt"

build="$root/build-bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DTETRADS_BENCHMARKS=ON >/dev/null
cmake --build "$build"

workdir="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$workdir/display" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$workdir"' EXIT
for _ in $(seq 100); do [ -s "$workdir/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$workdir/display")"
export XDG_RUNTIME_DIR="$workdir/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

probe="$build/bench/startup-probe"
programs=("tetrads:$build/app/tetrads" "floor:$build/bench/floor")
# One untimed start of each warms the page cache and the font cache.
for entry in "${programs[@]}"; do "$probe" "${entry#*:}" >/dev/null; done
for run in $(seq "$runs"); do
    for entry in "${programs[@]}"; do
        line="$("$probe" "${entry#*:}")"
        case "$line" in *" exit=0") ;; *) echo "bad run of ${entry%%:*}: $line" >&2; exit 1 ;; esac
        echo "${entry%%:*} $line" >>"$workdir/results"
    done
done

summary() { # program field
    grep "^$1 " "$workdir/results" | sed -E "s/.*$2=([0-9.]+).*/\1/" | sort -g |
        awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
                                  printf "%.2f %.2f %.2f\n", m, v[1], v[NR] }'
}
echo
echo "Start-up to first paint and peak memory, $runs runs each, alternating:"
printf '%-10s %-28s %-28s\n' program "startup ms: median (min-max)" "peak RSS KiB: median (min-max)"
for program in tetrads floor; do
    read -r tm tl th <<<"$(summary "$program" startup_ms)"
    read -r mm ml mh <<<"$(summary "$program" maxrss_kb)"
    printf '%-10s %-28s %-28s\n' "$program" "$tm ($tl-$th)" "$mm ($ml-$mh)"
    eval "${program}_time=$tm ${program}_memory=$mm"
done
awk -v a="$tetrads_time" -v b="$floor_time" -v c="$tetrads_memory" -v d="$floor_memory" \
    'BEGIN { printf "ratio tetrads/floor: startup %.3f, memory %.3f\n", a / b, c / d }'

echo
echo "Micro-benchmarks (offscreen):"
for bench in bench_lesson bench_maskengine; do
    QT_QPA_PLATFORM=offscreen "$build/bench/$bench" 2>&1 | grep -E -A1 "^(RESULT|FAIL)" | grep -v "^--"
done
