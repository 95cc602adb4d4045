#!/usr/bin/env bash
# A real terminal that curses cannot drive (TERM dumb, unknown or unset):
# the program goes on as plain text, and every prompt is on the screen
# before the program waits for its answer; the answer, echoed by the
# terminal itself, is not written a second time.
source "$(dirname "$0")/lib/tmux_session.bash"

start_shell
for type in dumb no-such-terminal ""; do
  keys "printf '\\033[H\\033[2J'; TERM='$type' sh -c 'echo \$\$ >pid; exec \"\$0\"' '$E2E_PROGRAM'; echo \"status=\$?\"" Enter
  wait_row_matching "ENTER CHOICE  \\[ 1 \\] ?"
  screen_has "going on as plain" || fail "TERM='$type': no notice of plain text"
  keys 3 Enter
  wait_row_matching "ENTER CHOICE  \\[ 3 \\] ?"
  screen_has "( ON )" || fail "TERM='$type': the toggle did not show"
  [[ $(screen_text | grep -c "ENTER CHOICE  \\[ 1 \\] ? 3") == 1 ]] ||
    fail "TERM='$type': the answer shown other than once"
  keys 6 Enter
  wait_row_matching "status=0"
  echo "TERM='$type': prompts shown before their answers"
done
echo "PASS plain_on_terminal"
