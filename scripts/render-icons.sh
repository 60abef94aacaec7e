#!/bin/bash
# Renders the hand-drawn icons in ui/icons to the pictures the build and the
# desktop use: 16 and 32 pixels in the 16 colours of the classic palette,
# with plain (on or off) transparency, as PNGs, and as 4-bit BMPs for the
# window's own icon, which Qt reads without a plugin (a BMP has no
# transparency: the drawings fill their squares). The outputs are kept in the
# tree; run this after changing a drawing.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick.
set -euo pipefail
icons="$(cd "$(dirname "$0")/../ui/icons" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Debian's own ImageMagick, whatever else is first on the PATH.
PATH=/usr/bin:$PATH

classic_colours=(000000 800000 008000 808000 000080 800080 008080 c0c0c0
                 808080 ff0000 00ff00 ffff00 0000ff ff00ff 00ffff ffffff)
convert "${classic_colours[@]/#/xc:#}" +append "$work/palette.png"

# render SIZE DRAWING OUTPUT
render() {
    rsvg-convert --width "$1" --height "$1" "$icons/$2" --output "$work/full-colour.png"
    convert "$work/full-colour.png" \
        -channel A -threshold 50% +channel \
        -dither None -remap "$work/palette.png" \
        -strip -define png:exclude-chunks=date,time \
        -define png:bit-depth=4 -define png:color-type=3 \
        "$icons/$3"
}

render 16 tetrads-16.svg tetrads-16.png
render 32 tetrads.svg tetrads-32.png
for size in 16 32; do
    convert "$icons/tetrads-$size.png" -strip "BMP3:$icons/tetrads-$size.bmp"
done
