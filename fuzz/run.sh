#!/usr/bin/env bash
# Builds the libFuzzer target with clang and fuzzes the line reader and the
# number and angle formats for a bounded time. Exits non-zero on any finding
# (a crash, a sanitizer report, a broken invariant, a slow input).
#   fuzz/run.sh [seconds]        (default 60)
# Seeds come from fuzz/corpus (kept small, in the repository); what the run
# discovers goes to build-fuzz/corpus, so the repository stays as it was.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build=build-fuzz

cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build"
mkdir -p "$build/corpus" "$build/findings"
"$build/tabrelix_fuzz" -max_total_time="$seconds" -max_len=512 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$build/findings/" "$build/corpus" fuzz/corpus \
  2>"$build/fuzz.log" || {
  tail -n 40 "$build/fuzz.log"
  echo "fuzz: FINDING (inputs in $build/findings/)" >&2
  exit 1
}
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz.log")
echo "fuzz: ${runs:-?} executions in ${seconds} s, no finding"
