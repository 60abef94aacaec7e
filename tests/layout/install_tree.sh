#!/bin/bash
# Installs the build into a scratch prefix and checks what the desktop finds
# there: the program, its menu entry under Education, its AppStream metadata,
# and its icons in the hicolor theme, each passing the desktop's own checks.
# Usage: install_tree.sh BUILD_DIRECTORY
set -euo pipefail
build=$1
id=io.github.tetrads.Tetrads
# Debian's own ImageMagick, whatever else is first on the PATH.
PATH=/usr/bin:$PATH

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() {
    echo "install tree: $*" >&2
    exit 1
}

desktop_entry="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
[ -x "$prefix/bin/tetrads" ] || fail "no bin/tetrads"
[ -f "$desktop_entry" ] || fail "no menu entry"
[ -f "$metainfo" ] || fail "no AppStream metadata"

desktop-file-validate "$desktop_entry"
appstreamcli validate --no-net "$metainfo"
appstreamcli validate-tree --no-net "$prefix"

key() { sed -n "s/^$1=//p" "$desktop_entry"; }
[ "$(key Exec)" = tetrads ] || fail "Exec is not the installed program: $(key Exec)"
[[ ";$(key Categories)" == *";Education;"* ]] || fail "not under Education: $(key Categories)"
[ "$(key Icon)" = "$id" ] || fail "Icon is not the installed icon: $(key Icon)"

icons="$prefix/share/icons/hicolor"
for size in 16 32; do
    icon="$icons/${size}x$size/apps/$id.png"
    [ -f "$icon" ] || fail "no ${size}x$size icon"
    # width, height and the number of colours (transparency counts as one)
    read -r width height colours <<<"$(identify -format '%w %h %k' "$icon")"
    [ "$width x $height" = "$size x $size" ] || fail "$icon is $width x $height"
    [ "$colours" -le 17 ] || fail "$icon has $colours colours"
done
grep -q '<svg' "$icons/scalable/apps/$id.svg" || fail "no scalable icon"
echo "The install tree has the program, its menu entry, metadata and icons."
