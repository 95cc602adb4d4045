#!/usr/bin/env bash
# End of input on a real terminal: the program stops at once with a one-line
# message on standard error and status 1, and never waits on a closed input.
#
# How the input ends: the program runs with the pane's terminal as its
# standard input and output, but in a session of its own (setsid), so the
# terminal is not its controlling terminal and closing it sends it no SIGHUP.
# Killing the tmux session closes the pane's terminal: the program's next
# read fails (the terminal has hung up), exactly as when the window of a
# terminal emulator is closed under a program that ignores the hang-up.
# The shell around it ignores SIGHUP and writes the status to a file.
source "$(dirname "$0")/lib/tmux_session.bash"

start_session 80 30 sh -c \
  'trap "" HUP; setsid -w sh -c "echo \$\$ >\"\$1/pid\"; exec \"\$0\"" "$0" "$1" 2>"$1/stderr"
   echo "$?" >"$1/status"' "$E2E_PROGRAM" "$E2E_DIR"
# Should the program not end, it must not outlive the test.
e2e_extra_cleanup() { [[ -s "$E2E_DIR/status" ]] || kill -KILL "$(cat "$E2E_DIR/pid")" 2>/dev/null; }
wait_row 13 "ENTER CHOICE  [ 1 ] ?"
keys 4 2  # an answer half typed
wait_row 13 "ENTER CHOICE  [ 1 ] ? 42"

tm kill-server
E2E_TIMEOUT=5  # "at once": well within a few seconds
wait_until "the program to end after the terminal closed" test -s "$E2E_DIR/status"
status=$(cat "$E2E_DIR/status")
message=$(cat "$E2E_DIR/stderr")
[[ "$status" == 1 ]] || fail "exit status $status, expected 1 (129 would mean a SIGHUP arrived)"
[[ "$message" == "tabrelix: end of input" ]] || fail "standard error: \"$message\""
echo "PASS end_of_input"
