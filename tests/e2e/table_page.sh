#!/usr/bin/env bash
# Lists a Table I page and a Table II page in a real 80x30 terminal (tmux) and
# checks that the degree signs and arrows stand in the columns the pages put
# them in, that a page is paced, and that Esc cuts a listing short.
# Usage: table_page.sh path/to/tabrelix
# (E2E_PACE_SHARE: the share of the real pace the program lists at; CMake
# runs this test on the tests' fast build, and listing_pace.sh the real pace.)
set -u

bin=${1:?usage: table_page.sh path/to/tabrelix}
share=${E2E_PACE_SHARE:-1}
export LC_ALL=C.UTF-8 LANG=C.UTF-8
socket="tabrelix-table-page-$$-$RANDOM"
work=$(mktemp -d)
failures=0

tm() { tmux -L "$socket" "$@"; }
cleanup() {
  tm kill-server 2>/dev/null
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The screen as 30 lines of text.
capture() { tm capture-pane -p -t e2e; }

# Row r (1-based) of the last capture.
row() { sed -n "${1}p" "$work/screen"; }

# Characters c to c+n-1 (1-based) of row r of the last capture.
cells() {
  local line
  line=$(row "$1")
  printf '%s' "${line:$(($2 - 1)):$3}"
}

# Waits until the screen shows the text, at most $2 seconds; keeps the screen.
wait_for() {
  local deadline=$((SECONDS + $2))
  while ((SECONDS <= deadline)); do
    capture >"$work/screen"
    grep -qF -- "$1" "$work/screen" && return 0
    sleep 0.02
  done
  fail "timed out waiting for '$1'"
  cat "$work/screen" >&2
  return 1
}

expect_cells() {  # row column text
  local got
  got=$(cells "$1" "$2" "${#3}")
  [[ $got == "$3" ]] || fail "row $1 column $2: expected '$3', got '$got'"
}

keys() { tm send-keys -t e2e "$@"; }

tm new-session -d -x 80 -y 30 -s e2e "'$bin'; echo \$? >'$work/status'; sleep 30" || {
  echo "FAIL: cannot start tmux" >&2
  exit 1
}

# Table I page for t = 45: the t line, the unit marks and the footer.
wait_for "ENTER CHOICE" 10 || exit 1
keys 1 Enter
wait_for "RETURN TO MAIN MENU" 10 || exit 1
keys 1 Enter
wait_for "ENTER t ANGLE" 10 || exit 1
start=$EPOCHREALTIME
keys 45 Enter
wait_for "PRESS ENTER TO CONTINUE" 60 || exit 1
elapsed=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')
# 66 pauses of 0.2 s (times the share) take 13.2 s; 11 s leaves room.
awk -v e="$elapsed" -v s="$share" 'BEGIN { exit !(e >= 11 * s) }' ||
  fail "a Table I page of 66 paced rows took only ${elapsed}s"
expect_cells 1 1 "    t = 45°, 315°"
expect_cells 2 1 "  L     b            A        C      Z'       L"
for column in 3 9 38 47; do expect_cells 3 "$column" "°"; done
expect_cells 3 12 "'"
expect_cells 4 1 " 43    37 10.3    6758      286     55.7     43"
expect_cells 26 1 " 65    18 14.9    2031      525     47.8     65"
expect_cells 27 1 "PRESS ENTER TO CONTINUE ?"
expect_cells 28 1 "    t = 135°, 225°"

# Table II page 30: arrows and degree signs of the heading and the footer.
keys Enter
wait_for "RETURN TO MAIN MENU" 10 || exit 1
keys 3 Enter
wait_for "ENTER C+D LOG" 10 || exit 1
keys 1 Enter
wait_for "(0-180 DEG)" 10 || exit 1
keys 30 Enter
wait_for "PRESS ENTER TO CONTINUE" 60 || exit 1
expect_cells 1 3 "↓ ←"
expect_cells 1 14 " 30°"
expect_cells 1 45 " 29946"
expect_cells 2 10 "Hc"
expect_cells 2 21 'Z"'
expect_cells 3 5 "←"
expect_cells 3 10 "30°"
expect_cells 3 21 "59°"
expect_cells 4 31 "°"
expect_cells 4 39 "'"
expect_cells 27 1 " 60    28816        221      0.0      0"
expect_cells 28 1 "PRESS ENTER TO CONTINUE ?"
expect_cells 29 14 "149°"
expect_cells 29 37 "→ ↑"

# Esc during a Table I-A page stops it long before the pole.
keys Enter
wait_for "RETURN TO MAIN MENU" 10 || exit 1
keys 2 Enter
wait_for "ENTER t ANGLE" 10 || exit 1
keys 30 Enter
wait_for " 66 " 10 || exit 1
keys Escape
wait_for "PRESS ENTER TO CONTINUE" 10 || exit 1
grep -q '^ 90 ' "$work/screen" && fail "Esc did not stop the Table I-A listing"

# Leave the program by its menus; it ends with status 0.
keys Enter
wait_for "RETURN TO MAIN MENU" 10 || exit 1
keys 6 Enter
wait_for "6 = EXIT" 10 || exit 1
keys 6 Enter
for _ in $(seq 500); do [[ -s $work/status ]] && break; sleep 0.02; done
status=$(cat "$work/status" 2>/dev/null)
[[ $status == 0 ]] || fail "exit status '${status:-none}'"

((failures == 0)) || exit 1
echo "table_page: ok"
