#!/usr/bin/env bash
# End to end in a real 80x30 terminal: reduce the start-up sight and read Hc
# and Zn from the work form, then leave the form with Y and end the program.
# Usage: sight_reduction.sh PATH_TO_TABRELIX
set -euo pipefail

binary=$(realpath "${1:?usage: $0 PATH_TO_TABRELIX}")
socket="tabrelix-sight-$$-$RANDOM"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
tmux_() { tmux -u -L "$socket" "$@"; }
cleanup() {
  tmux_ kill-server >/dev/null 2>&1 || true
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  tmux_ capture-pane -p -t e2e >&2 || true
  exit 1
}

# Waits up to 10 seconds for the screen to show a text.
wait_for() {
  local text=$1
  for _ in $(seq 500); do
    if tmux_ capture-pane -p -t e2e 2>/dev/null | grep -qF -- "$text"; then return 0; fi
    sleep 0.02
  done
  fail "the screen never showed: $text"
}

tmux_ new-session -d -s e2e -x 80 -y 30 \
  "env TERM=xterm-256color LANG=C.UTF-8 '$binary'; echo \"exit status \$?\"; sleep 30"
wait_for "ENTER CHOICE  [ 1 ] ?"
tmux_ send-keys -t e2e 2 Enter
wait_for "ENTER DR LATITUDE (DEG)  [ 30 ] ?"
for prompt in "ENTER DR LATITUDE (MIN)  [ 33 ] ?" "ENTER DR LATITUDE SIGN (N/S)  [ N ] ?" \
  "ENTER DECLINATION (DEG)  [ 15 ] ?" "ENTER DECLINATION (MIN)  [ 22 ] ?" \
  "ENTER DECLINATION SIGN (N/S)  [ N ] ?" "ENTER Ho (DEG)  [ 50 ] ?" "ENTER Ho (MIN)  [ 0 ] ?" \
  "ENTER Ho SIGN (+/-)  [ + ] ?" "ENTER GHA (DEG)  [ 110 ] ?" "ENTER GHA (MIN)  [ 11 ] ?" \
  "ENTER DR LONGITUDE (DEG)  [ 150 ] ?" "ENTER DR LONGITUDE (MIN)  [ 44 ] ?" \
  "ENTER DR LONGITUDE SIGN (W/E)  [ W ] ?" "PRESS 'Y' TO CONTINUE"; do
  tmux_ send-keys -t e2e Enter
  wait_for "$prompt"
done

screen=$(tmux_ capture-pane -p -t e2e)
grep -qF "TABLE II ENTRY: A+B = 11901,  GIVES: Hc =  49°29' ← ←" <<<"$screen" ||
  fail "Hc 49°29' is not on the work form"
grep -qF "Z  = N 103.2° E,  Zn = 103.2° ← ←" <<<"$screen" || fail "Zn 103.2 is not on the work form"
[[ $(grep -cF "PRESS 'Y' TO CONTINUE" <<<"$screen") == 1 ]] || fail "the final prompt is not alone"

# Enter and Esc leave the form as it is; Y leaves it for the main menu.
# A wait of fixed length, as nothing is to happen; it also keeps the Y apart
# from the Esc (an Esc with a key right behind it is Alt with that key).
tmux_ send-keys -t e2e Enter Escape
sleep 0.5
tmux_ capture-pane -p -t e2e | grep -qF "Zn = 103.2°" || fail "Enter or Esc left the work form"
tmux_ send-keys -t e2e Y
wait_for "ENTER CHOICE  [ 2 ] ?"
tmux_ send-keys -t e2e 6 Enter
wait_for "exit status 0"
echo "PASS: sight reduction in a real terminal"
