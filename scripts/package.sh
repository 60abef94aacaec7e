#!/bin/bash
# Builds the Debian package, tetrads_<version>_<arch>.deb, from a clean
# Release build with Debian's build flags, and prints where it is.
# Usage: package.sh [BUILD_DIRECTORY]   (build-package by default)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/ensure-packages.sh" "$root/scripts/packages-run.txt" "$root/scripts/packages-package.txt"
build="$(mkdir -p "${1:-$root/build-package}" && cd "${1:-$root/build-package}" && pwd)"

# Relative file names in the debugging data, as Debian's own builds have.
cd "$root"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    cmake --fresh -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build" --clean-first
rm -f "$build"/tetrads_*.deb
(cd "$build" && cpack >/dev/null)
ls "$build"/tetrads_*.deb
