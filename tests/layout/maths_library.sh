#!/bin/bash
# The program's own code never calls into the maths library: each call
# would keep more of libm's pages in memory for the program's life, pages
# the plain-Qt twin does not have (BENCHMARKS.md).
# Qt maps libm and runs some of it either way, so the program's imports are
# what is checked: a libm function it imports is one its code can call.
# Usage: maths_library.sh PROGRAM
set -euo pipefail
program=$1

libm=$(ldd "$program" | awk '$1 ~ /^libm\.so/ { print $3 }')
[ -f "$libm" ] || { echo "maths library: $program links no libm to check against" >&2; exit 1; }

names() { sed 's/@.*//' | sort -u; }
imported=$(nm --dynamic --undefined-only "$program" | awk '{ print $2 }' | names)
defined=$(nm --dynamic --defined-only "$libm" | awk '{ print $3 }' | names)
calls=$(comm -12 <(echo "$imported") <(echo "$defined"))
[ -z "$calls" ] || { echo "maths library: $program calls $(echo $calls) in $libm" >&2; exit 1; }
echo "$program imports $(wc -l <<<"$imported") names, none of them from $libm"
