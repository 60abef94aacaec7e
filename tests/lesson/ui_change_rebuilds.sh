#!/bin/bash
# A change of the window description reaches the program with one build: in
# a scratch copy of the sources the program is built, Step 1's caption is
# changed in the description, and after one more build the program and every
# object that includes the generated form header are rebuilt with it.
# Usage: ui_change_rebuilds.sh SOURCE_DIRECTORY
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "ui change: $*" >&2
    exit 1
}

cp -r "$source_dir"/CMakeLists.txt "$source_dir"/platform "$source_dir"/lesson "$source_dir"/ui "$source_dir"/app \
    "$source_dir"/packaging "$source_dir"/docs "$scratch"/
build="$scratch/build"
cmake -S "$scratch" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target tetrads >/dev/null
program="$build/app/tetrads"
! grep -q caption-probe "$program" || fail "the probe is in the program before the change"

sed -i 's/Шаг №1/Шаг №1 caption-probe/' "$scratch/ui/tform1.ui"
grep -q caption-probe "$scratch/ui/tform1.ui" || fail "the description has no Step 1 caption to change"
cmake --build "$build" --target tetrads >/dev/null
grep -q caption-probe "$program" || fail "one build after the change, the program still has the old caption"
for object in lesson/CMakeFiles/tetrads_lesson.dir/tform1.cpp.o app/CMakeFiles/tetrads.dir/main.cpp.o; do
    [ "$build/$object" -nt "$scratch/ui/tform1.ui" ] || fail "$object includes the form header but was not rebuilt"
done

# Nothing is left to rebuild: the first build saw the whole change.
pending=$(cmake --build "$build" --target tetrads -- -n | grep -c '^\[' || true)
[ "$pending" -eq 0 ] || fail "a second build still had $pending steps to do"
