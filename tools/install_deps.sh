#!/usr/bin/env bash
# Installs, from Debian's packages, whatever this machine lacks of what the
# project needs to build, test and package: compilers and build tools, the
# test and benchmark libraries, ncursesw, the ephemeris library with its data
# files, the star-place and time-scale library, Cairo with the embedded font,
# and the tools the tests drive (among them gpsd, and the Signal K project's
# NMEA 0183 parser from npm, both reading the fix's NMEA sentences). Does
# nothing when all of it is there.
# Needs root (or sudo) only when something is missing.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config          # build
  libgtest-dev libbenchmark-dev             # tests and benchmarks
  clang libclang-rt-14-dev                  # fuzzing
  clang-format                              # the format check
  libncurses-dev                            # the console
  libswe-dev swe-basic-data liberfa-dev     # the almanac
  libnova-dev valgrind                      # the almanac's peer in the process benchmarks; their instruction counts
  libcairo2-dev fonts-dejavu-core           # the book and the plotting sheet
  zlib1g-dev                                # the PNG writer's checksums
  poppler-utils qpdf                        # the book's tests read the PDF, its outline and links
  libxml2-utils gpsbabel librsvg2-bin       # the GPX against its schema and through a converter; the SVG drawn
  tmux locales python3 bsdextrautils        # end-to-end tests in a real terminal
  groff-base man-db mandoc                  # the manual pages, and their lint
  jq                                        # CSV and JSON times read by jq's date functions
  gpsd gpsd-clients nodejs                  # the NMEA feed read by gpsd (gpspipe, gpsfake) and by Node
  dpkg-dev file                             # the Debian package (dpkg-shlibdeps, dpkg-buildflags)
  lintian python3-debian                    # the package judged, its copyright file read
)
# The second, independent reader of the NMEA sentences (tests/cli/fix/
# nmea_clients.py finds it here), pinned to the version the tests were
# written against.
signalk_parser=@signalk/nmea0183-signalk@3.20.1
signalk_prefix=/opt/tabrelix-test-node
need=()
for pkg in "${packages[@]}"; do
  dpkg -s "$pkg" >/dev/null 2>&1 || need+=("$pkg")
done
sudo=()
((EUID == 0)) || sudo=(sudo)
if ((${#need[@]})); then
  echo "installing: ${need[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq "${need[@]}"
fi
if ! grep -qs '"version": "3.20.1"' \
  "$signalk_prefix/node_modules/@signalk/nmea0183-signalk/package.json"; then
  echo "installing: $signalk_parser (npm)" >&2
  "${sudo[@]}" mkdir -p "$signalk_prefix"
  "${sudo[@]}" npm install --no-audit --no-fund --prefix "$signalk_prefix" "$signalk_parser" >&2
fi
