#!/usr/bin/env bash
# The Debian package, made and tried as a user would: built with Debian's
# compiler flags (tools/build_deb.sh), judged by lintian (any error or
# warning fails; the pedantic and informational tags are shown), its
# copyright file read as Debian's machine-readable format and its changelog
# as a Debian changelog of the package's version, then installed with
# apt-get (which also installs what it depends on), used from the installed
# files, and removed again, leaving none of its files behind. Needs root
# (apt-get).
#   tools/package_check.sh [build-dir]        (default build-deb)
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "package: FAILED: $*" >&2; exit 1; }
((EUID == 0)) || fail "installing a package needs root"

build="${1:-build-deb}"
deb=$(tools/build_deb.sh "$build") || fail "building the package"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
# Reproducible: built again from the same commit in a fresh folder of its
# own, with the same SOURCE_DATE_EPOCH (the changelog's date), the package
# is the same byte for byte.
rm -rf "$build-again"
again=$(tools/build_deb.sh "$build-again") || fail "building the package again"
cmp -s "$deb" "$again" || fail "built twice, the packages differ: $deb $again"
rm -rf "$build-again"
echo "package: built twice from one commit, the same byte for byte"
dpkg-deb -f "$deb" Depends | sed 's/^/package: Depends: /'
# The completion is loaded by bash-completion alone: the package suggests it.
[[ $(dpkg-deb -f "$deb" Suggests) == *bash-completion* ]] || fail "bash-completion is not suggested"

# Every tag shown, down to the pedantic ones; only errors and warnings fail.
# (lintian run as root says so first; that line is not a finding.)
judged=0
findings=$(lintian --pedantic --info --display-experimental --fail-on error,warning "$deb" 2>&1) ||
  judged=$?
grep -v '^running with root privileges' <<<"$findings" | sed '/^$/d; s/^/package: lintian: /' || true
((judged == 0)) || fail "lintian finds errors or warnings"
echo "package: lintian finds no error or warning"

# The files a reader of the package meets first, each read by Debian's own tools.
staged=$(mktemp -d)
trap 'rm -rf "$staged"' EXIT
dpkg-deb -x "$deb" "$staged"
/usr/bin/python3 - "$staged/usr/share/doc/tabrelix/copyright" <<'PYTHON' || fail "the copyright file"
import sys
from debian import copyright
with open(sys.argv[1]) as f:
    parsed = copyright.Copyright(f, strict=True)
licences = {p.license.synopsis for p in parsed.all_files_paragraphs()}
assert licences == {"AGPL-3+"}, licences
assert "bitstream-vera" in {p.license.synopsis for p in parsed.all_license_paragraphs()}
assert "BSD-3-Clause" in {p.license.synopsis for p in parsed.all_license_paragraphs()}
PYTHON
version=$(dpkg-deb -f "$deb" Version)
zcat "$staged/usr/share/doc/tabrelix/changelog.gz" >"$staged/changelog"
[[ $(dpkg-parsechangelog -l "$staged/changelog" -S Version) == "$version" ]] ||
  fail "the changelog's latest entry is not version $version"
echo "package: the copyright file is machine-readable; the changelog's latest entry is $version"
# Where an installed user reports a bug: the README shipped, and the one
# address in the README, the description and the maintainer field.
address=$(dpkg-deb -f "$deb" Maintainer | sed -n 's/.*<\(.*\)>.*/\1/p')
[[ -n $address ]] || fail "no address in the Maintainer field"
zcat "$staged/usr/share/doc/tabrelix/README.md.gz" >"$staged/README.md" || fail "no README.md.gz"
grep -q '^## Reporting bugs' "$staged/README.md" || fail "the README has no Reporting bugs"
grep -qF "$address" "$staged/README.md" || fail "the README does not give $address"
dpkg-deb -f "$deb" Description | grep -qF "Report bugs to $address" ||
  fail "the description does not say where to report bugs"
echo "package: the README is shipped; bugs go to $address (README, description, maintainer)"
rm -rf "$staged"
trap - EXIT

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$deb" >/dev/null
installed=$(dpkg-query -L tabrelix | while read -r path; do [[ -f $path ]] && echo "$path"; done)
trap 'apt-get remove -y -qq tabrelix >/dev/null 2>&1 || true' EXIT

# Everything from the installed files, not from the build tree.
cd /
[[ $(command -v tabrelix) == /usr/bin/tabrelix ]] || fail "tabrelix is not /usr/bin/tabrelix"
tabrelix --version | grep -qx "tabrelix [0-9.]*" || fail "tabrelix --version"
for page in tabrelix tabrelix-accuracy; do
  [[ $(man -w "$page") == /usr/share/man/man1/$page.1.gz ]] || fail "man -w $page"
done
tabrelix almanac sun --at 2026-12-24T12:00:00Z >/dev/null || fail "tabrelix almanac sun"
# Each companion is a program of its own in /usr/libexec/tabrelix: the
# console, the fix with its plot and the book all reached through the front door.
made=$(mktemp -d)
printf '6\n' | tabrelix | grep -q 'ENTER CHOICE' || fail "the console from the installed files"
example=/usr/share/doc/tabrelix/examples/sights.csv
tabrelix fix "$example" --plot "$made/sheet.png" >/dev/null && [[ -s $made/sheet.png ]] ||
  fail "tabrelix fix --plot"
tabrelix book "$made/book.pdf" 2>/dev/null && [[ -s $made/book.pdf ]] || fail "tabrelix book"
rm -rf "$made"
tabrelix --help | grep -qF "Report bugs to <$address>" || fail "tabrelix --help: no bug address"
man tabrelix 2>/dev/null | grep -q "REPORTING BUGS" || fail "man tabrelix: no REPORTING BUGS"
for path in /usr/share/doc/tabrelix/copyright /usr/share/doc/tabrelix/changelog.gz \
  /usr/share/doc/tabrelix/README.md.gz /usr/share/bash-completion/completions/tabrelix; do
  [[ -f $path ]] || fail "$path is not installed"
done
ls /usr/share/doc/tabrelix/examples/* >/dev/null 2>&1 || fail "no example sight log installed"
echo "package: installed; --version, man -w, the console, the almanac, fix --plot and book work from the installed files"

apt-get remove -y -qq tabrelix >/dev/null
trap - EXIT
left=()
while read -r path; do [[ -n $path && -e $path ]] && left+=("$path"); done <<<"$installed"
((${#left[@]} == 0)) || fail "files left after removal: ${left[*]}"
echo "package: removed; none of its $(wc -l <<<"$installed") files left behind"
