#!/bin/bash
# Runs the tests of the real program (under X and under Wayland) several
# rounds on a loaded machine: two busy loops run beside them the whole time,
# as on an old school computer doing something else. Prints, per test, how
# many rounds it failed. Not part of the test command; the build directory
# must be built already.
# Usage: scripts/loaded-rounds.sh BUILD_DIR [ROUNDS (5)] [TEST_REGEX ('^app_|^wayland')]
set -uo pipefail

build=${1:?usage: $0 BUILD_DIR [ROUNDS] [TEST_REGEX]}
rounds=${2:-5}
tests=${3:-'^app_|^wayland'}
logs=$(mktemp -d)

busy=()
stop_busy() {
    local pid
    for pid in "${busy[@]}"; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
}
trap stop_busy EXIT
trap 'exit 143' TERM INT HUP
for _ in 1 2; do
    sh -c 'while :; do :; done' &
    busy+=($!)
done

for ((round = 1; round <= rounds; ++round)); do
    echo "round $round of $rounds"
    ctest --test-dir "$build" -R "$tests" --output-on-failure >"$logs/round$round.log" 2>&1
    grep -E '^ *[0-9]+/[0-9]+ Test +#' "$logs/round$round.log" | grep -v ' Passed ' | sed 's/^/    /'
done

echo "failures per test in $rounds loaded rounds (logs in $logs):"
cat "$logs"/round*.log | grep -E '^ *[0-9]+/[0-9]+ Test +#' |
    awk '{ name = $4; total[name]++; if ($0 !~ / Passed /) failed[name]++ }
         END { for (name in total) printf "%3d  %s\n", failed[name], name }' | sort -k2
