#!/usr/bin/env bash
# Ctrl-Z in the middle of a Table I listing, while the band of rows is the
# terminal's scroll region: the shell gets its terminal back with the whole
# screen as the region (its output scrolls the screen, not a band of it);
# fg brings the listing back, which goes on and ends as it would have: the
# last rows in place, the heading and the footer intact, the prompt below the
# rows; and back at the menu the whole screen scrolls again.
source "$(dirname "$0")/lib/tmux_session.bash"
E2E_TIMEOUT=30

start_shell
run_program
keys 1 Enter
wait_row 9 "ENTER CHOICE  [ 1 ] ?"
keys 1 Enter
wait_row 2 "ENTER t ANGLE (0-360 DEG)?"
keys 45 Enter
wait_until "the listing to scroll" screen_has " 30    "

keys C-z
wait_until "the shell to report the job stopped" screen_has "Stopped"
expect_restored suspended

keys "printf '\\033[H\\033[2J'; fg; echo \"resumed-status=\$?\"" Enter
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

keys Enter
wait_row 9 "ENTER CHOICE  [ 1 ] ?"
expect_whole_screen_scrolls "back at the menu"
keys 6 Enter
wait_row 9 "ENTER CHOICE  [ 1 ] ?"
keys 6 Enter
wait_row_matching "resumed-status=0"
expect_restored ended
echo "PASS listing_suspend"
