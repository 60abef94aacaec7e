#!/bin/bash
# Builds the mask engine's fuzzer with clang and the sanitizers and runs it for
# the given number of seconds (60 by default), starting from the committed
# corpus; the inputs it finds on the way stay in build-fuzz/corpus for the
# next run. Any finding fails the run and leaves its input in
# build-fuzz/findings/; replay one, step by step, with
#   TETRADS_FUZZ_TRACE=1 build-fuzz/tests/fuzz/maskengine_fuzzer FILE
set -euo pipefail
seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/ensure-packages.sh"
build="$root/build-fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 \
    -DTETRADS_FUZZ=ON -DTETRADS_WERROR=ON >/dev/null
cmake --build "$build" --target maskengine_fuzzer
mkdir -p "$build/corpus" "$build/findings"
"$build/tests/fuzz/maskengine_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/findings/" "$build/corpus" "$root/tests/fuzz/corpus"
