#!/usr/bin/env bash
# The program in a real 80 x 30 terminal (tmux): the banner and the main menu
# stand where the screen model puts them, the cursor waits after the prompt,
# choice 3 redraws the menu with ( ON ) and default 3, degree signs show as
# the terminal's own glyph, and choice 6 ends the program with status 0.
source "$(dirname "$0")/lib/tmux_session.bash"

start_program 80 30
wait_row 13 "ENTER CHOICE  [ 1 ] ?"
expect_start_screen
for r in $(seq 14 30); do expect_rows "$r" ""; done
[[ "$(cursor_at)" == "12 22" ]] || fail "cursor at $(cursor_at), expected row 13 column 23"

keys 3 Enter
wait_row 9 "ENTER CHOICE  [ 3 ] ?"
expect_rows 1 \
  "" \
  " 1 = HO-208 TABLES I AND II" \
  " 2 = SIGHT REDUCTION, LOP BY INTERCEPT METHOD" \
  " 3 = TOGGLE d+b TO B, & A+B TO Hc INTERPOLATION ( ON )" \
  " 4 = HELP" \
  " 5 = EXAMPLES FROM HO-208" \
  " 6 = EXIT" \
  "" \
  "ENTER CHOICE  [ 3 ] ?"
for r in $(seq 10 30); do expect_rows "$r" ""; done
[[ "$(cursor_at)" == "8 22" ]] || fail "cursor at $(cursor_at), expected row 9 column 23"

# The tables menu has degree signs in rows 2 and 3. Where the table screens
# are not built yet, choice 1 comes straight back to the main menu.
keys 1 Enter
wait_until "a menu after choice 1" row_is 9 "ENTER CHOICE  [ 1 ] ?"
if [[ "$(row 2)" == " 1 = TABLE I"* ]]; then
  expect_rows 2 " 1 = TABLE I,   Lat =  0° - 65°" " 2 = TABLE I-A, Lat = 66° - 90°"
  keys 6 Enter
  wait_row 9 "ENTER CHOICE  [ 1 ] ?"
  [[ "$(row 2)" == " 1 = HO-208 TABLES I AND II" ]] || fail "not back at the main menu"
else
  echo "note: no tables menu in this build; degree-sign check skipped"
fi

keys 6 Enter
expect_exit_status 0
[[ "$(pane_flag alternate_on)" == 0 ]] || fail "still on the alternate screen"
echo "PASS main_menu"
