#!/usr/bin/env bash
# Every signal that ends the program gives the terminal back first (see
# expect_restored: screen modes, tty modes with flow control, the shell's own
# line editing) and then ends the program by that very signal, not by a
# plain exit: SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2 and SIGALRM
# during a Table I listing and at the sight reduction's final Y prompt;
# Ctrl-C and Ctrl-\ typed; SIGSEGV and SIGABRT, as a fault of the program's
# own would raise them, at a menu and during a listing. A shell loop around the program stops on Ctrl-C, as
# it does for any well-behaved tool. The same at a menu is
# terminal_restored.sh.
source "$(dirname "$0")/lib/tmux_session.bash"
E2E_TIMEOUT=20

start_shell

# The Table I page for t = 45, stopped in the middle of its listing, once
# its band of rows scrolls (the terminal's scroll region is then the band).
to_listing() {
  keys 1 Enter
  wait_row 9 "ENTER CHOICE  [ 1 ] ?"
  keys 1 Enter
  wait_row 2 "ENTER t ANGLE (0-360 DEG)?"
  keys 45 Enter
  wait_until "the listing to scroll" screen_has " 30    "
}

# The start-up sight, all fourteen defaults kept, at its final prompt.
to_final_prompt() {
  keys 2 Enter
  keep_sight_defaults
  wait_text "PRESS 'Y' TO CONTINUE"
}

to_menu() { :; }

declare -A number=([INT]=2 [QUIT]=3 [ABRT]=6 [USR1]=10 [SEGV]=11 [USR2]=12 [ALRM]=14 [TERM]=15 [HUP]=1)
ends_by() {  # ends_by TAG SIGNAL-NAME
  wait_row_matching "signal=${number[$2]}"
  expect_restored "$1"
  echo "$1: ended by SIG$2, terminal restored"
}

for where in listing final_prompt; do
  for signal in INT TERM HUP QUIT USR1 USR2 ALRM; do
    run_program_reporting
    "to_$where"
    kill -s "$signal" "$(cat pid)"
    ends_by "$signal-$where" "$signal"
  done
done

for signal in SEGV ABRT; do
  for where in menu listing; do
    run_program_reporting
    "to_$where"
    kill -s "$signal" "$(cat pid)"
    ends_by "$signal-$where" "$signal"
  done
done

run_program_reporting
to_listing
keys C-c
ends_by ctrl-c-listing INT

run_program_reporting
keys 'C-\'
ends_by ctrl-backslash-menu QUIT

# Ctrl-C in the first of two runs in a loop: the shell stops the whole loop.
keys "printf '\\033[H\\033[2J'; for run in 1 2; do sh -c 'echo \$\$ >pid; exec \"\$0\"' '$E2E_PROGRAM'; echo \"run \$run went on\"; done; echo loop-over" Enter
wait_row 13 "ENTER CHOICE  [ 1 ] ?"
keys C-c
# The prompt alone on the last row: had the loop gone on, its second run
# would hold the screen, after "run 1 went on".
wait_shell
screen_has "run 1 went on" && fail "the loop went on after Ctrl-C"
screen_has "ENTER CHOICE" && fail "the loop started a second run after Ctrl-C"
expect_restored ctrl-c-loop
echo "Ctrl-C in a shell loop: the loop stops"

echo "PASS signals"
