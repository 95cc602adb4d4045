#!/usr/bin/env bash
# Ctrl-C at a menu, SIGTERM and SIGHUP each end the program by that signal
# and leave the terminal as the shell had it:
# off the alternate screen, cursor shown, keypad mode off, and the tty back
# in line mode with echo (the shell runs without its own line editing, so
# echo and Backspace here are the terminal's own). While the program waits
# at its prompt it uses no CPU.
source "$(dirname "$0")/lib/tmux_session.bash"

start_shell

# Ctrl-C at the main menu; first, a wait at the prompt costs no CPU.
run_program_reporting
pid=$(cat pid)
before=$(cpu_ticks "$pid")
sleep 3
after=$(cpu_ticks "$pid")
((after - before <= 1)) || fail "the program used $((after - before)) ticks of CPU in 3 s at its prompt"
keys C-c
wait_row_matching "signal=2"
expect_restored interrupt

run_program_reporting
kill -TERM "$(cat pid)"
wait_row_matching "signal=15"
expect_restored term

run_program_reporting
kill -HUP "$(cat pid)"
wait_row_matching "signal=1"
expect_restored hangup

echo "PASS terminal_restored (idle CPU: $((after - before)) ticks in 3 s)"
