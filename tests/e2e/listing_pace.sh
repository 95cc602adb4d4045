#!/usr/bin/env bash
# The pace test, on the program itself (every other test in a real terminal
# runs the tests' fast build): a Table I listing shows a row every 0.2 s, so
# that fifteen rows, from latitude 5 to latitude 20, take 3 s; the clock is
# read when the test sees each row (within a poll or two; 2.7 s leaves room). Esc ends
# the listing early. The whole page's 13.2 s, to 2 percent, and the CPU it
# costs are tools/idle_cpu.sh's (.ci/run runs it alone).
source "$(dirname "$0")/lib/tmux_session.bash"

start_program 80 30
wait_row 13 "ENTER CHOICE  [ 1 ] ?"
keys 1 Enter
wait_row 9 "ENTER CHOICE  [ 1 ] ?"
keys 1 Enter
wait_row 2 "ENTER t ANGLE (0-360 DEG)?"
keys 45 Enter
wait_until "the row of latitude 5" screen_has "  5    "
start=$EPOCHREALTIME
wait_until "the row of latitude 20" screen_has " 20    "
elapsed=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')
echo "15 rows listed in $elapsed s (15 x 0.2 s = 3 s)"
awk -v e="$elapsed" 'BEGIN { exit !(e >= 2.7) }' ||
  fail "15 rows of the listing took only $elapsed s, not 15 x 0.2 s"
screen_has "PRESS ENTER TO CONTINUE ?" && fail "the listing ended by latitude 20"

keys Escape
wait_row_matching "PRESS ENTER TO CONTINUE ?"
keys Enter
wait_row 9 "ENTER CHOICE  [ 1 ] ?"
keys 6 Enter
wait_row 9 "ENTER CHOICE  [ 1 ] ?"
keys 6 Enter
expect_exit_status 0
echo "PASS listing_pace"
