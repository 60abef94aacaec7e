#!/bin/bash
# Pictures of the real program in each phase of the lesson, compared pixel
# for pixel with the reference pictures beside this script, which
# scripts/screenshots.sh made the same way: a change of layout, font or
# colour shows as differing pixels. The pictures that differ are kept, with
# a picture of the differences, in KEEP_DIRECTORY.
# Further options go to scripts/screenshots.sh (a desktop's settings portal
# that asks for the light colours, or fails, must not change a pixel).
# Usage: screenshots_match.sh PROGRAM KEEP_DIRECTORY [SCREENSHOT OPTION...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
program=$1
keep=$2
shift 2
# Debian's own ImageMagick, whatever else is first on the PATH.
PATH=/usr/bin:$PATH

shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
"$root/scripts/screenshots.sh" "$@" "$shots" "$program"

rm -rf "$keep"
failed=0
for phase in input tetrads result; do
    # compare prints the number of differing pixels, or why it could not count.
    differing=$(compare -metric AE "$here/reference/$phase.png" "$shots/$phase.png" "$shots/$phase-differences.png" 2>&1) || true
    if [ "$differing" != 0 ]; then
        echo "$phase: $differing pixels differ from reference/$phase.png" >&2
        mkdir -p "$keep"
        cp "$shots/$phase.png" "$keep/"
        [ -f "$shots/$phase-differences.png" ] && cp "$shots/$phase-differences.png" "$keep/"
        failed=1
    fi
done
if [ "$failed" -ne 0 ]; then
    echo "The pictures taken are in $keep. If the change is meant, make new references:" >&2
    echo "  scripts/screenshots.sh tests/layout/reference" >&2
    exit 1
fi
echo "The window looks as in the reference pictures in every phase."
