#!/usr/bin/env bash
# A terminal smaller than 80 x 30 shows a notice of the size needed; once it
# is enlarged the program goes on by itself, repainted from its screen model
# with nothing lost (a half-typed answer included). Keys typed at the notice
# are dropped. In a larger terminal the screen stands at the top left.
source "$(dirname "$0")/lib/tmux_session.bash"

notice_row1="TABRELIX needs a terminal of at least 80 columns and 30 rows; this one"

start_program 70 20
wait_row 1 "$notice_row1"
expect_rows 2 "has 70 columns and 20 rows." "Please enlarge it: the program goes on by itself."

tm resize-window -t t -x 80 -y 30
wait_row 13 "ENTER CHOICE  [ 1 ] ?"
expect_start_screen

keys 1 2
wait_row 13 "ENTER CHOICE  [ 1 ] ? 12"
tm resize-window -t t -x 79 -y 30
wait_row 1 "TABRELIX needs a terminal of at least 80 columns and 30 rows; this one has 79"
expect_rows 2 "columns and 30 rows." "Please enlarge it: the program goes on by itself."
keys 9  # typed where nobody can see the question: dropped
sleep 0.3  # read at the notice, before the terminal is enlarged; nothing shows it
tm resize-window -t t -x 100 -y 40
wait_row 13 "ENTER CHOICE  [ 1 ] ? 12"
expect_start_screen 12
for r in $(seq 14 40); do expect_rows "$r" ""; done
[[ "$(cursor_at)" == "12 24" ]] || fail "cursor at $(cursor_at), expected row 13 column 25"

keys Enter
wait_row 9 "ENTER CHOICE  [ 12 ] ?"
keys 6 Enter
expect_exit_status 0
echo "PASS terminal_size"
