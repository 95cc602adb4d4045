#!/usr/bin/env bash
# SIGINT, SIGTERM and SIGHUP during a Table I listing and at the sight
# reduction's final Y prompt each end the program with status 128 + the
# signal's number and leave the terminal as the shell had it (see
# expect_restored). Ctrl-C typed during a listing does the same as SIGINT.
# The same at a menu is terminal_restored.sh.
source "$(dirname "$0")/lib/tmux_session.bash"
E2E_TIMEOUT=20

start_shell

# The Table I page for t = 45, stopped in the middle of its 13-second listing.
to_listing() {
  keys 1 Enter
  wait_row 9 "ENTER CHOICE  [ 1 ] ?"
  keys 1 Enter
  wait_row 2 "ENTER t ANGLE (0-360 DEG)?"
  keys 45 Enter
  wait_until "the listing to reach latitude 5" screen_has "  5    "
}

# The start-up sight, all fourteen defaults kept, at its final prompt.
to_final_prompt() {
  keys 2 Enter
  keep_sight_defaults
  wait_text "PRESS 'Y' TO CONTINUE"
}

declare -A number=([INT]=2 [TERM]=15 [HUP]=1)
for where in listing final_prompt; do
  for signal in INT TERM HUP; do
    tag="$signal-$where"
    run_program
    "to_$where"
    kill -s "$signal" "$(cat pid)"
    wait_row_matching "status=$((128 + number[$signal]))"
    expect_restored "$tag"
    echo "SIG$signal at $where: status $((128 + number[$signal])), terminal restored"
  done
done

run_program
to_listing
keys C-c
wait_row_matching "status=130"
expect_restored ctrl-c-listing
echo "Ctrl-C at listing: status 130, terminal restored"

echo "PASS signals"
