#!/usr/bin/env bash
# Installs, from Debian's packages, whatever this machine lacks of what the
# project needs to build, test and package: compilers and build tools, the
# test and benchmark libraries, ncursesw, the ephemeris library with its data
# files, the star-place and time-scale library, Cairo with the embedded font,
# and the tools the tests drive. Does nothing when all of it is there.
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
  dpkg-dev file                             # the Debian package (dpkg-shlibdeps, dpkg-buildflags)
  lintian python3-debian                    # the package judged, its copyright file read
)
need=()
for pkg in "${packages[@]}"; do
  dpkg -s "$pkg" >/dev/null 2>&1 || need+=("$pkg")
done
((${#need[@]})) || exit 0
sudo=()
((EUID == 0)) || sudo=(sudo)
echo "installing: ${need[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq "${need[@]}"
