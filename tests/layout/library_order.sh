#!/bin/bash
# The program names Qt Core, then Qt Gui, before any other library: the
# loader looks each symbol up in that order, and that order saves
# instructions at every start (BENCHMARKS.md). The build would otherwise
# name them last.
# Usage: library_order.sh PROGRAM
set -euo pipefail
program=$1

# A sanitizer's runtime, where the build has one, must come before them all.
needed=$(readelf --dynamic "$program" | sed -n 's/.*(NEEDED).*\[\(lib[^.]*\)\..*/\1/p' |
    grep -v -E '^lib(asan|ubsan|lsan|tsan)$' | head -n 2 | paste -sd ' ')
[ "$needed" = "libQt6Core libQt6Gui" ] || {
    echo "library order: $program names $needed first, not libQt6Core libQt6Gui" >&2
    exit 1
}
echo "$program names libQt6Core, then libQt6Gui, first"
