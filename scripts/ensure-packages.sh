#!/bin/bash
# Installs whichever of the listed Debian packages are missing, as root or
# through sudo. Usage: ensure-packages.sh [package-list-file...]
# Without a list, it installs every list here: what building, running,
# packaging and testing need.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
lists=("$@")
[ ${#lists[@]} -gt 0 ] || lists=("$here"/packages-*.txt)

wanted=$(grep -hv '^\s*#' "${lists[@]}" | tr -s ' \n' '\n' | sed '/^$/d' | sort -u)
missing=()
for package in $wanted; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
