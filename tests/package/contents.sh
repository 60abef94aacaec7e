#!/bin/bash
# Builds the Debian package as scripts/package.sh does and checks it as the
# archive would: lintian passes it with no error and no warning but the one
# a package made outside Debian always has and the Maintainer's missing
# address, it holds exactly the program
# and what the desktop and Debian look for, and it depends on exactly the
# libraries and plugins the program loads, so on no build or test tool.
# Usage: contents.sh SOURCE_DIRECTORY BUILD_DIRECTORY
set -euo pipefail
source=$1
build=$2
id=io.github.tetrads.Tetrads

fail() {
    echo "package: $*" >&2
    exit 1
}

package=$("$source/scripts/package.sh" "$build" | tail -n 1)
[ -f "$package" ] || fail "scripts/package.sh made no package"
[[ "$(basename "$package")" == tetrads_*_"$(dpkg --print-architecture)".deb ]] || fail "named $(basename "$package")"

# No bug to close: the package is not uploaded to Debian. The Maintainer is
# the team's name without an address until the project has one.
lintian --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs,malformed-contact "$package"
[ "$(dpkg-deb -f "$package" Maintainer)" = "The Tetrads developers" ] || fail "Maintainer is $(dpkg-deb -f "$package" Maintainer)"

files=$(dpkg-deb --fsys-tarfile "$package" | tar -t | grep -v '/$' | sed 's|^\./||' | sort)
expected=$(sort <<EOF2
usr/bin/tetrads
usr/share/applications/$id.desktop
usr/share/metainfo/$id.metainfo.xml
usr/share/icons/hicolor/16x16/apps/$id.png
usr/share/icons/hicolor/32x32/apps/$id.png
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/doc/tetrads/copyright
usr/share/doc/tetrads/changelog.Debian.gz
usr/share/man/man1/tetrads.1.gz
EOF2
)
[ "$files" = "$expected" ] || fail "files differ from the expected ones:
$(diff <(echo "$expected") <(echo "$files"))"

# The names only: the versions are dpkg-shlibdeps' to work out.
depends=$(dpkg-deb -f "$package" Depends | tr ',' '\n' | sed 's/(.*)//; s/ //g' | sort)
expected=$(printf '%s\n' libc6 libgcc-s1 libstdc++6 libqt6core6 libqt6dbus6 libqt6gui6 libqt6widgets6 \
    qt6-qpa-plugins fonts-liberation2 | sort)
[ "$depends" = "$expected" ] || fail "Depends differs from the expected one:
$(diff <(echo "$expected") <(echo "$depends"))"
# Without the Wayland plugin the program runs through X11.
recommends=$(dpkg-deb -f "$package" Recommends)
[ "$recommends" = "qt6-wayland" ] || fail "Recommends is '$recommends', not qt6-wayland"
# The changelog's latest entry is this version's.
changelog_version=$(dpkg-deb --fsys-tarfile "$package" | tar -xO ./usr/share/doc/tetrads/changelog.Debian.gz |
    gzip -dc | sed -n '1s/^tetrads (\(.*\)).*/\1/p')
[ "$changelog_version" = "$(dpkg-deb -f "$package" Version)" ] ||
    fail "the changelog's latest entry is $changelog_version, the package $(dpkg-deb -f "$package" Version)"

echo "$(basename "$package"): lintian clean, $(wc -l <<<"$files") files, Depends: $(dpkg-deb -f "$package" Depends), Recommends: $recommends"
