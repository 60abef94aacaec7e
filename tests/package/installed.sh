#!/bin/bash
# Makes a Debian 12 of its own from Debian's packages, installs the package
# into it as an administrator would (apt-get install ./tetrads_*.deb, without
# the recommended packages, so that what it depends on must be enough), and
# starts the program there by its desktop entry's Exec line, on a private X
# server outside, where a learner runs a lesson and closes the window. The
# packaged build, a release, also keeps the pages a start never reads out of
# memory (startup_pages.py).
# The root is left behind for a look only when something failed.
# Usage: installed.sh PACKAGE_BUILD_DIRECTORY ROOT PYTHON APP_TEST_DIRECTORY
set -euo pipefail
# Making a root and mounting into it take root, as installing packages does.
[ "$(id -u)" -eq 0 ] || exec sudo "$0" "$@"
packages=$1
root=$2
python=$3
app_tests=$4
id=io.github.tetrads.Tetrads

package=$(ls "$packages"/tetrads_*.deb)
rm -rf "$root"
# dpkg need not sync what it unpacks into a root that is thrown away.
mmdebstrap --quiet --variant=apt --dpkgopt=force-unsafe-io --aptopt="Acquire::Languages \"none\"" \
    --customize-hook="copy-in $package /tmp" \
    --customize-hook="chroot \"\$1\" apt-get install --yes -qq --no-install-recommends /tmp/$(basename "$package")" \
    bookworm "$root"

exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$id.desktop")
[ -n "$exec_line" ] || { echo "installed: no Exec line in the desktop entry" >&2; exit 1; }

# The program runs inside the root, its process the one the scenario
# started: the mounts (the X server's and the buses' sockets in /tmp) live
# in a namespace that ends with it.
launcher="$root.launch"
cat >"$launcher" <<EOF2
#!/bin/sh
exec unshare --mount --propagation private sh -c '
    mount --rbind /tmp "\$0/tmp" && mount --rbind /dev "\$0/dev" && mount -t proc proc "\$0/proc" &&
    exec chroot "\$0" sh -c "exec \$1"' "$root" "$exec_line"
EOF2
chmod +x "$launcher"

for scenario in whole_number close_by_window_manager startup_pages; do
    PYTHONDONTWRITEBYTECODE=1 PYTHONPATH="$app_tests/../pysupport" \
        "$app_tests/x11session.sh" "$python" "$app_tests/$scenario.py" "$launcher"
done
rm -rf "$root" "$launcher"
echo "Installed into a fresh Debian 12, the program ran a lesson and closed with 0."
