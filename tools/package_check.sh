#!/usr/bin/env bash
# The Debian package, made and tried as a user would: built by CPack in the
# build directory, installed with apt-get (which also installs what it
# depends on), used from the installed files, then removed again, leaving
# none of its files behind. Needs root (apt-get).
#   tools/package_check.sh [build-dir]        (default build)
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
fail() { echo "package: FAILED: $*" >&2; exit 1; }
((EUID == 0)) || fail "installing a package needs root"

rm -f "$build"/tabrelix_*.deb
(cd "$build" && cpack -G DEB >/dev/null 2>&1) || fail "cpack -G DEB"
deb=$(ls "$build"/tabrelix_*.deb)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
dpkg-deb -f "$deb" Depends | sed 's/^/package: Depends: /'

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$deb" >/dev/null
installed=$(dpkg-query -L tabrelix | while read -r path; do [[ -f $path ]] && echo "$path"; done)
trap 'apt-get remove -y -qq tabrelix >/dev/null 2>&1 || true' EXIT

# Everything from the installed files, not from the build tree.
cd /
[[ $(command -v tabrelix) == /usr/bin/tabrelix ]] || fail "tabrelix is not /usr/bin/tabrelix"
tabrelix --version | grep -qx "tabrelix [0-9.]*" || fail "tabrelix --version"
[[ $(man -w tabrelix) == /usr/share/man/man1/tabrelix.1.gz ]] || fail "man -w tabrelix"
tabrelix almanac sun --at 2026-12-24T12:00:00Z >/dev/null || fail "tabrelix almanac sun"
for path in /usr/share/doc/tabrelix/copyright /usr/share/bash-completion/completions/tabrelix; do
  [[ -f $path ]] || fail "$path is not installed"
done
ls /usr/share/doc/tabrelix/examples/* >/dev/null 2>&1 || fail "no example sight log installed"
echo "package: installed; --version, man -w and the almanac work from the installed files"

apt-get remove -y -qq tabrelix >/dev/null
trap - EXIT
left=()
while read -r path; do [[ -n $path && -e $path ]] && left+=("$path"); done <<<"$installed"
((${#left[@]} == 0)) || fail "files left after removal: ${left[*]}"
echo "package: removed; none of its $(wc -l <<<"$installed") files left behind"
