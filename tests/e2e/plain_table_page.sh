#!/usr/bin/env bash
# With its input a pipe the program lists a page at once into its transcript:
# the Table I page for t = 45, then one stopped by an Esc byte in the input.
# Usage: plain_table_page.sh path/to/tabrelix
set -u

bin=${1:?usage: plain_table_page.sh path/to/tabrelix}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

expect_line() {
  grep -qxF -- "$1" "$out" || fail "no line '$1'"
}

printf '1\n1\n45\n\n6\n6\n' | timeout 20 "$bin" >"$out"
status=$?
((status == 0)) || fail "exit status $status for the Table I page"
expect_line "    t = 45°, 315°"
expect_line "  L     b            A        C      Z'       L"
expect_line "  °     °  '                         °        °"
expect_line "    t = 135°, 225°"
expect_line "  0    90 00.0   15051      151     90.0      0"
expect_line " 30    50 46.1   10206      213     63.4     30"
expect_line " 65    18 14.9    2031      525     47.8     65"
[[ $(grep -c '^ *[0-9]\+  .* [0-9]\+$' "$out") -ge 66 ]] || fail "fewer than 66 latitude rows"

printf '1\n1\n45\n\033\n6\n6\n' | timeout 20 "$bin" >"$out"
status=$?
((status == 0)) || fail "exit status $status for the page stopped by Esc"
expect_line "  0    90 00.0   15051      151     90.0      0"
grep -q '^  1    88' "$out" && fail "Esc did not stop the listing after its first row"

((failures == 0)) || { cat "$out" >&2; exit 1; }
echo "plain_table_page: ok"
