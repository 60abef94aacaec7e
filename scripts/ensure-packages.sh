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

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

# Another installation may hold the package manager's locks: on a freshly
# booted machine, the daily apt job. apt-get waits for dpkg's lock when it
# is given a time-out, but an update fails at once on the lock of the
# package lists, so a failure on a lock is tried again. Ten minutes in all;
# the wait is told once. Messages in English, to know a lock's failure.
lock_deadline=$((SECONDS + 600))
told_waiting=false
apt_get() {
    local errors status lock_wait=0
    while true; do
        status=0
        { errors=$("${as_root[@]}" env LC_ALL=C DEBIAN_FRONTEND=noninteractive \
            apt-get -qq -o DPkg::Lock::Timeout=$lock_wait "$@" 2>&1 >&3) || status=$?; } 3>&1
        if [ $status -eq 0 ] || [[ $errors != *"Could not get lock"* ]] || [ $SECONDS -ge $lock_deadline ]; then
            [ -z "$errors" ] || echo "$errors" >&2
            return $status
        fi
        $told_waiting || echo "Another installation holds the package manager's lock: waiting for it, up to ten minutes."
        told_waiting=true
        sleep 2
        lock_wait=$((lock_deadline > SECONDS ? lock_deadline - SECONDS : 0))
    done
}

echo "Installing: ${missing[*]}"
apt_get update
apt_get install -y --no-install-recommends "${missing[@]}"
