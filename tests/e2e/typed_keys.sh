#!/usr/bin/env bash
# What a careless or hostile keyboard sends, on a real terminal: bytes that
# make no character (0xFF; "é" in a C locale) are stand-ins and never end
# the session; a typed degree sign stays in the answer and ends a number at
# every kind of prompt; CR LF is one Enter; Alt with a key is ignored.
source "$(dirname "$0")/lib/tmux_session.bash"

start_shell

# run_program_in_locale LOCALE: as run_program, with LC_ALL=LOCALE.
run_program_in_locale() {
  keys "printf '\\033[H\\033[2J'; LC_ALL=$1 LANG=$1 sh -c 'echo \$\$ >pid; exec \"\$0\"' '$E2E_PROGRAM'; echo \"status=\$?\"" Enter
  wait_row 13 "ENTER CHOICE  [ 1 ] ?"
}
# still_running: the program has not ended (no status line from the shell).
still_running() { kill -0 "$(cat pid)" 2>/dev/null || fail "the program ended"; }

# 1. Bytes that are no character, twice and more, at a menu: each is a "?"
# in the answer, and the session goes on.
run_program_in_locale C.UTF-8
keys -H ff ff
wait_row 13 "ENTER CHOICE  [ 1 ] ? ??"
keys C-u  # read after them: the program goes on reading keys
wait_row 13 "ENTER CHOICE  [ 1 ] ?"
still_running
keys 6 Enter
wait_row_matching "status=0"
echo "0xFF twice (UTF-8): two stand-ins, the session goes on"

run_program_in_locale C
keys -H c3 a9 c3 a9 33
wait_row 13 "ENTER CHOICE  [ 1 ] ? ????3"
keys C-u
wait_row 13 "ENTER CHOICE  [ 1 ] ?"
still_running
keys 6 Enter
wait_row_matching "status=0"
echo "e acute twice (C locale): stand-ins, the session goes on"

# 2. The degree sign at a menu (1°5 is choice 1, not 15), at a name (S° is
# refused), at the whole-line number of the t prompt ("Redo from start").
run_program_in_locale C.UTF-8
keys "1°5"
wait_row 13 "ENTER CHOICE  [ 1 ] ? 1°5"
keys Enter
wait_row_matching " 1 = TABLE I,   Lat =  0° - 65°"
keys 1 Enter
wait_row 2 "ENTER t ANGLE (0-360 DEG)?"
keys "45°" Enter
wait_row 3 "Redo from start"
echo "degree sign: 1°5 reads as 1 at a menu, 45° is asked again at the t prompt"

# 3. CR LF after a refused answer is one Enter: the prompt asked again waits,
# instead of taking the LF as an empty answer (t = 0) and listing.
keys -H 78 0d 0a
wait_row 5 "Redo from start"
keys 9  # the next key lands on the prompt asked again, not on a listing
wait_until "the prompt after CR LF to wait for its answer" row_is 6 "ENTER t ANGLE (0-360 DEG)? 9"
keys BSpace
wait_row 6 "ENTER t ANGLE (0-360 DEG)?"
echo "CR LF: one Enter"

# 4. Alt-a and Alt-1 type nothing; the line goes on as typed.
keys M-a M-1 4 M-x 5
wait_row 6 "ENTER t ANGLE (0-360 DEG)? 45"
keys Escape
sleep 0.2  # nothing is to happen, so nothing to wait for but a while
row_is 6 "ENTER t ANGLE (0-360 DEG)? 45" || fail "Esc at the prompt changed the answer"
echo "Alt-a, Alt-1, Alt-x: ignored"
kill -TERM "$(cat pid)"
wait_until "the program to end" sh -c '! kill -0 "$(cat pid)" 2>/dev/null'

# The name: the sight's DR latitude sign, S° refused and asked again.
run_program_in_locale C.UTF-8
keys 2 Enter
wait_row 2 "ENTER DR LATITUDE (DEG)  [ 30 ] ?"
keys "30°33" Enter
wait_row 3 "ENTER DR LATITUDE (MIN)  [ 33 ] ?"
row_is 2 "ENTER DR LATITUDE (DEG)  [ 30 ] ? 30°33" || fail "the answer lost its degree sign"
keys Enter
wait_row 4 "ENTER DR LATITUDE SIGN (N/S)  [ N ] ?"
keys "S°" Enter
wait_row 5 "ENTER DR LATITUDE SIGN (N/S)  [ N ] ?"
echo "S° as a name: refused, asked again"
kill -TERM "$(cat pid)"
wait_until "the program to end" sh -c '! kill -0 "$(cat pid)" 2>/dev/null'
echo "PASS typed_keys"
