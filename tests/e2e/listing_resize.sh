#!/usr/bin/env bash
# A resize during a Table I listing: shrunk below 80 x 30 the terminal shows
# the size notice while the listing goes on in the screen model; enlarged
# again (here past 80 x 30) it shows the page repainted at the top left, and
# the listing ends as it would have: the last rows in place, the heading and
# footer intact, the Enter prompt below the rows.
source "$(dirname "$0")/lib/tmux_session.bash"
E2E_TIMEOUT=30

start_program 80 30
wait_row 13 "ENTER CHOICE  [ 1 ] ?"
keys 1 Enter
wait_row 9 "ENTER CHOICE  [ 1 ] ?"
keys 1 Enter
wait_row 2 "ENTER t ANGLE (0-360 DEG)?"
keys 45 Enter
wait_until "the listing to reach latitude 5" screen_has "  5    "

tm resize-window -t t -x 70 -y 20
wait_row 1 "TABRELIX needs a terminal of at least 80 columns and 30 rows; this one"
rows_of_pace 5  # a while at the notice: five rows' time
tm resize-window -t t -x 100 -y 40
wait_row 27 "PRESS ENTER TO CONTINUE ?"
expect_rows 1 "    t = 45°, 315°" \
  "  L     b            A        C      Z'       L" \
  "  °     °  '                         °        °" \
  " 43    37 10.3    6758      286     55.7     43"
expect_rows 24 " 63    19 48.8    2362      493     48.3     63" \
  " 64    19 01.7    2194      509     48.1     64" \
  " 65    18 14.9    2031      525     47.8     65" \
  "PRESS ENTER TO CONTINUE ?" \
  "    t = 135°, 225°"
for r in $(seq 29 40); do expect_rows "$r" ""; done

keys Enter
wait_row 9 "ENTER CHOICE  [ 1 ] ?"
keys 6 Enter
wait_row 9 "ENTER CHOICE  [ 1 ] ?"
keys 6 Enter
expect_exit_status 0
echo "PASS listing_resize"
