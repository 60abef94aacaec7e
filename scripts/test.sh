#!/bin/bash
# Builds tetrads with its tests and runs every test, among them the real
# program on X11 and on a Wayland compositor, and the Debian package built,
# checked and installed into a throwaway Debian 12; fuzzes the mask engine
# for a minute; then builds everything again with AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer and runs every test there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/ensure-packages.sh"
build="$root/build-test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTETRADS_WERROR=ON >/dev/null
cmake --build "$build"
(cd "$build" && ctest --output-on-failure --timeout 300)

"$root/scripts/fuzz.sh" 60

sanitized="$root/build-test-sanitized"
cmake -S "$root" -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTETRADS_WERROR=ON -DTETRADS_SANITIZE=ON >/dev/null
cmake --build "$sanitized"
cd "$sanitized"
ctest --output-on-failure --timeout 600
