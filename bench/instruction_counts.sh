#!/usr/bin/env bash
# Instructions each program of the process benchmarks runs as a whole
# process (valgrind's callgrind, the exec of every program it hands over to
# included), beside the wall times of bench/process_bench.cpp: a run of a
# few milliseconds is timed coarsely, its instructions are exact.
#   bench/instruction_counts.sh [BUILD_DIR]        (default build)
set -euo pipefail
build=${1:-build}
command -v valgrind >/dev/null || { echo "instruction_counts: valgrind is needed" >&2; exit 1; }
at=2026-12-24T12:00:00Z
here=$(cd "$(dirname "$0")" && pwd)
input=/dev/null
count() {  # count LABEL PROGRAM ARGS...: the instructions of the whole run, $input on standard input
  local label=$1 out
  shift
  out=$(mktemp -d)
  valgrind --tool=callgrind --trace-children=yes --callgrind-out-file="$out/cg.%p" "$@" \
    >/dev/null 2>"$out/log" <"$input"
  printf '%-44s %12s\n' "$label" \
    "$(awk '/Collected :/ { n += $NF } END { printf "%\047d", n }' "$out/log")"
  rm -rf "$out"
}
printf '%-44s %12s\n' "process" "instructions"
count "tabrelix almanac sun --at $at" "$build/tabrelix" almanac sun --at "$at"
if [[ -x $build/bench/tabrelix_libnova_sun ]]; then
  count "libnova's Sun (bench/floor/libnova_sun.cpp)" "$build/bench/tabrelix_libnova_sun" "${at%Z}"
fi
count "the almanac's floor (bench/floor/almanac_floor)" "$build/bench/tabrelix_almanac_floor"
count "tabrelix almanac --day 2026-12-24" "$build/tabrelix" almanac --day 2026-12-24
input=$here/floor/choice_six.txt
count "the console to its menu and out (plain mode)" "$build/tabrelix"
count "the console program alone (tabrelix-console)" "$build/tabrelix-console"
