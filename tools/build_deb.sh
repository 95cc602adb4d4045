#!/usr/bin/env bash
# Builds the Debian package as Debian builds its own: the programs compiled
# with the flags dpkg-buildflags gives (every hardening feature on, as
# DEB_BUILD_MAINT_OPTIONS=hardening=+all asks: stack protector, fortified
# functions, format checks, read-only relocations bound at start-up), in a
# build directory of their own without the tests, then packed by CPack,
# the programs stripped as dh_strip strips them. Prints the package's path.
#   tools/build_deb.sh [build-dir]        (default build-deb)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-deb}"
fail() { echo "build_deb: FAILED: $*" >&2; exit 1; }

# The package is the same, byte for byte, from one build of a commit to the
# next: every time it holds (its files', the archives') is SOURCE_DATE_EPOCH,
# by default the date of the changelog's latest entry, as Debian takes it.
SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l CHANGELOG -S Timestamp)}" ||
  fail "the changelog's date"
export SOURCE_DATE_EPOCH

eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
# CMake reads no CPPFLAGS: the preprocessor's flags (_FORTIFY_SOURCE) go
# with the compiler's, as debhelper passes them to CMake. The build folder's
# own path mapped away as the source folder's is (dpkg-buildflags maps that
# one), so that no path of the build reaches the programs' build IDs.
mkdir -p "$build"
export CXXFLAGS="$CPPFLAGS $CXXFLAGS -ffile-prefix-map=$(cd "$build" && pwd)=."
# A build type of None adds no flags of its own to Debian's.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None \
  -DTABRELIX_BUILD_TESTS=OFF -DTABRELIX_BUILD_BENCH=OFF >/dev/null || fail "cmake"
cmake --build "$build" >/dev/null || fail "the build"
rm -f "$build"/tabrelix_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log" >&2; fail "cpack -G DEB"; }
ls "$(cd "$build" && pwd)"/tabrelix_*.deb
