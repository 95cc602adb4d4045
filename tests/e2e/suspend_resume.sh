#!/usr/bin/env bash
# Ctrl-Z suspends the program and gives the shell its terminal back as it
# was; fg brings the program back repainted, a half-typed answer included,
# and it goes on answering keys until choice 6 ends it with status 0.
source "$(dirname "$0")/lib/tmux_session.bash"

start_shell
run_program
keys 1 2
wait_row 13 "ENTER CHOICE  [ 1 ] ? 12"

keys C-z
wait_until "the shell to report the job stopped" screen_has "Stopped"
expect_restored suspended

keys "printf '\\033[H\\033[2J'; fg; echo \"resumed-status=\$?\"" Enter
wait_row 13 "ENTER CHOICE  [ 1 ] ? 12"
expect_start_screen 12
keys BSpace BSpace 3 Enter
wait_row 9 "ENTER CHOICE  [ 3 ] ?"
expect_rows 4 " 3 = TOGGLE d+b TO B, & A+B TO Hc INTERPOLATION ( ON )"
keys 6 Enter
wait_row_matching "resumed-status=0"
echo "PASS suspend_resume"
