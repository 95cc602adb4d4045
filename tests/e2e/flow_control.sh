#!/usr/bin/env bash
# Ctrl-S does not freeze the screen while the program runs (flow control is
# off), also after Ctrl-Z and fg; afterwards the shell has its flow control
# back (ixon, see expect_restored).
source "$(dirname "$0")/lib/tmux_session.bash"

start_shell
run_program
keys C-s 3
wait_row 13 "ENTER CHOICE  [ 1 ] ? 3"
keys Enter
wait_row_matching " 3 = TOGGLE d+b TO B, & A+B TO Hc INTERPOLATION ( ON )"
echo "Ctrl-S: the screen goes on"

keys C-z
wait_text "Stopped"
keys fg Enter
wait_row_matching " 3 = TOGGLE d+b TO B, & A+B TO Hc INTERPOLATION ( ON )"
keys C-s 6
wait_row_matching "ENTER CHOICE  \[ 3 \] ? 6"
echo "Ctrl-S after Ctrl-Z and fg: the screen goes on"
keys C-q Enter
wait_text "status="
expect_restored after
echo "PASS flow_control"
