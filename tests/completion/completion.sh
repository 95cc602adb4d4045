#!/usr/bin/env bash
# The bash completion, loaded into bash as bash-completion loads it and asked
# what it offers where a user presses Tab: the companions after `tabrelix `,
# the body names (the program's own list) after `tabrelix almanac `, the
# values of the options that have a fixed set, and every option that a
# companion's --help names.
#   tests/completion/completion.sh BUILD/tabrelix
set -uo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
source "$(dirname "$0")/../../completion/tabrelix.bash"
failures=0

# What the completion offers for the words given; the last word is the one
# being completed ("" right after a blank).
offered() {
  COMP_WORDS=("$program" "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  _tabrelix
  printf '%s\n' "${COMPREPLY[@]}"
}

# Fails unless every one of the expected words is offered.
expect() {
  local words=$1
  shift
  local got
  read -r -a argv <<<"$words"
  [[ $words == *" " || -z $words ]] && argv+=("")
  got=$(offered "${argv[@]}")
  for want in "$@"; do
    grep -qxF -- "$want" <<<"$got" || {
      echo "FAILED: 'tabrelix $words<Tab>' does not offer $want; it offers: $(tr '\n' ' ' <<<"$got")"
      failures=$((failures + 1))
    }
  done
}

expect "" almanac fix book --help --version
expect "alm" almanac
expect "almanac " Sun Moon Venus Mars Jupiter Saturn Aries Sirius Polaris 'Rigil\ Kent.' "Al\\ Na\\'ir"
expect "almanac sir" Sirius
expect "almanac rigil" 'Rigil\ Kent.'
expect "almanac --format " text csv json
expect "almanac --format = " text csv json  # readline breaks --format=c at the '='
expect "almanac --format = c" csv
expect "fix --interpolation = o" on off
expect "book --paper " a4 letter
expect "book --edition " 5 6
expect "form veg" Vega
expect "form Sun --horizon " sea artificial short

# Every option a companion's --help names is offered after `--`.
for sub in almanac fix book form; do
  help=$("$program" "$sub" --help 2>/dev/null) || continue
  mapfile -t options < <(grep -oE -- '--[a-z][a-z0-9-]*' <<<"$help" | sort -u)
  expect "$sub --" "${options[@]}"
done

((failures == 0)) || exit 1
echo "completion: companions, body names, option values and every option offered"
