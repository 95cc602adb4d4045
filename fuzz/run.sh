#!/usr/bin/env bash
# Builds every libFuzzer target with clang and fuzzes each for its share of a
# bounded time. Exits non-zero on any finding (a crash, a sanitizer report, a
# broken invariant, a slow input).
#   fuzz/run.sh [seconds]        (default 60, shared by all targets)
# Seeds come from fuzz/corpus/NAME (kept small, in the repository); what a run
# discovers goes to build-fuzz/corpus/NAME, so the repository stays as it was.
# Each target is the file fuzz/NAME_fuzz.cpp, listed in fuzz/CMakeLists.txt;
# fuzz/NAME.flags holds flags of its own, fuzz/NAME.weight its parts of the time.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build=build-fuzz
# Leaks that are a library's own process-wide state (fontconfig's), as the sanitized tests suppress them.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build"
# The drawing wrapper's font lookup leaves fontconfig's own few hundred bytes
# unfreed once per process, as the sanitized tests know (tests/lsan.supp);
# without the same suppressions the whole fix's run ends in that "leak".
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
targets=()
for binary in "$build"/*_fuzz; do targets+=("$(basename "$binary" _fuzz)"); done
# The time is shared by weight: a target may ask for more than one part of
# it in fuzz/NAME.weight (the whole fix, with the most paths, does); the total
# stays the seconds given.
weight_of() { if [[ -f "fuzz/$1.weight" ]]; then cat "fuzz/$1.weight"; else echo 1; fi; }
parts=0
for name in "${targets[@]}"; do parts=$((parts + $(weight_of "$name"))); done
for name in "${targets[@]}"; do
  mkdir -p "$build/corpus/$name" "$build/findings/$name"
  log="$build/$name.log"
  # A target may ask for flags of its own (e.g. a longer -max_len for a file
  # format) in fuzz/NAME.flags; later flags win.
  extra=()
  [[ -f "fuzz/$name.flags" ]] && read -r -a extra <"fuzz/$name.flags"
  share=$((seconds * $(weight_of "$name") / parts))
  ((share >= 5)) || share=5
  "$build/${name}_fuzz" -max_total_time="$share" -max_len=512 -timeout=10 -rss_limit_mb=2048 \
    "${extra[@]}" -print_final_stats=1 -artifact_prefix="$build/findings/$name/" \
    "$build/corpus/$name" "fuzz/corpus/$name" 2>"$log" || {
    tail -n 40 "$log"
    echo "fuzz: $name: FINDING (inputs in $build/findings/$name/)" >&2
    exit 1
  }
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz: $name: ${runs:-?} executions in ${share} s, no finding"
done
