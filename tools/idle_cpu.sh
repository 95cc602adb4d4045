#!/usr/bin/env bash
# In a real 80x30 terminal (tmux): the program's CPU time against the wall
# time while it lists a whole Table I page (under 1 percent), and for 10
# seconds each at a menu and at the sight reduction's final Y prompt (close
# to nothing); and the listing keeps its pace: 66 rows of 0.2 s take
# 13.2 s, plus at most 2 percent.
# Usage: tools/idle_cpu.sh path/to/tabrelix   (about 50 s; .ci/run runs it on its own,
# so that no parallel test disturbs the figures)
set -u

bin=${1:?usage: idle_cpu.sh path/to/tabrelix}
export LC_ALL=C.UTF-8 LANG=C.UTF-8
socket="tabrelix-idle-$$-$RANDOM"
work=$(mktemp -d)
failures=0
tick=$(getconf CLK_TCK)

tm() { tmux -L "$socket" "$@"; }
cleanup() {
  tm kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
keys() { tm send-keys -t e2e "$@"; }

# Waits until the screen shows the text, at most $2 seconds, polling often.
wait_for() {
  local deadline=$((SECONDS + $2))
  while ((SECONDS <= deadline)); do
    tm capture-pane -p -t e2e >"$work/screen"
    grep -qF -- "$1" "$work/screen" && return 0
    sleep 0.02
  done
  fail "timed out waiting for '$1'"
  cat "$work/screen" >&2
  return 1
}

# The program's CPU time so far, in clock ticks (user + system).
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
now() { echo "$EPOCHREALTIME"; }

# CPU percent of a stretch: ticks used, wall seconds.
percent() { awk -v t="$1" -v w="$2" -v hz="$tick" 'BEGIN { printf "%.2f", 100 * t / hz / w }'; }
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

# Sits at the current screen for $2 seconds; fails when CPU is not below $3 %.
idle_at() {
  local before start after seconds used
  before=$(cpu_ticks) start=$(now)
  sleep "$2"
  after=$(cpu_ticks)
  seconds=$(awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }')
  used=$(percent $((after - before)) "$seconds")
  echo "idle: $1: $((after - before)) ticks in ${seconds} s = ${used} % CPU"
  below "$used" "$3" || fail "$1: ${used} % CPU, aim below $3 %"
}

tm new-session -d -x 80 -y 30 -s e2e "exec '$bin'" || { echo "FAIL: cannot start tmux" >&2; exit 1; }
pid=$(tm display -p -t e2e '#{pane_pid}')

wait_for "ENTER CHOICE" 10 || exit 1
keys 1 Enter
wait_for "RETURN TO MAIN MENU" 10 || exit 1
idle_at "tables menu" 10 0.5
keys 1 Enter
wait_for "ENTER t ANGLE" 10 || exit 1

# The listing: from Enter to the prompt under the last row.
before=$(cpu_ticks) start=$(now)
keys 45 Enter
wait_for "PRESS ENTER TO CONTINUE" 60 || exit 1
after=$(cpu_ticks)
seconds=$(awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }')
used=$(percent $((after - before)) "$seconds")
echo "listing: 66 rows in ${seconds} s (aim 13.2 to 13.464 s); $((after - before)) ticks = ${used} % CPU"
below "$used" 1 || fail "listing: ${used} % CPU, aim below 1 %"
below "$seconds" 13.464 || fail "listing took ${seconds} s, more than 13.2 s + 2 %"
below 13.2 "$seconds" || fail "listing took only ${seconds} s, less than 66 x 0.2 s"

# The sight reduction's final prompt, after the fourteen defaults.
keys Enter
wait_for "RETURN TO MAIN MENU" 10 || exit 1
keys 6 Enter
wait_for "6 = EXIT" 10 || exit 1
keys 2 Enter
for _ in $(seq 14); do keys Enter; done
wait_for "PRESS 'Y' TO CONTINUE" 20 || exit 1
idle_at "final Y prompt" 10 0.5
keys y
wait_for "6 = EXIT" 10 || exit 1
idle_at "main menu" 10 0.5
keys 6 Enter

((failures == 0)) || exit 1
echo "idle_cpu: ok"
