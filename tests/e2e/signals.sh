#!/usr/bin/env bash
# In a real 80x30 terminal (tmux): SIGINT, SIGTERM and SIGHUP during a Table I
# listing and at the sight reduction's final Y prompt each end the program
# with status 128 + the signal, and leave the terminal as it was: the main
# screen back (no alternate screen), the cursor shown, and a line typed to
# `cat` afterwards echoed and edited by the terminal as usual. Ctrl-C typed
# during a listing does the same as SIGINT.
# Usage: signals.sh path/to/tabrelix
set -u

bin=${1:?usage: signals.sh path/to/tabrelix}
export LC_ALL=C.UTF-8 LANG=C.UTF-8
socket="tabrelix-signals-$$-$RANDOM"
work=$(mktemp -d)
failures=0

tm() { tmux -L "$socket" "$@"; }
cleanup() {
  tm kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
keys() { tm send-keys -t e2e "$@"; }

# Waits until the screen shows the text (grep $3, default -F), at most $2 seconds.
wait_for() {
  local deadline=$((SECONDS + $2))
  while ((SECONDS <= deadline)); do
    tm capture-pane -p -t e2e >"$work/screen"
    grep -q "${3:--F}" -- "$1" "$work/screen" && return 0
    sleep 0.1
  done
  fail "$case: timed out waiting for '$1'"
  cat "$work/screen" >&2
  return 1
}

# A fresh shell in a fresh pane for each case, so that one case's failure
# cannot spill into the next.
new_shell() {
  tm kill-session -t e2e 2>/dev/null
  tm new-session -d -x 80 -y 30 -s e2e "env -i PATH='$PATH' TERM=screen LC_ALL=C.UTF-8 HISTFILE=/dev/null \
    HOME='$work' bash --norc --noprofile -i" || { echo "FAIL: cannot start tmux" >&2; exit 1; }
  keys "PS1='$ '" Enter
}

# Starts the program from the shell; its pid lands in $work/pid.
start_program() {
  rm -f "$work/pid"
  keys "clear; sh -c 'echo \$\$ >\"$work/pid\"; exec \"\$0\"' '$bin'; echo \"status=\$?\"" Enter
  for _ in $(seq 50); do [[ -s $work/pid ]] && break; sleep 0.1; done
  pid=$(cat "$work/pid")
  wait_for "ENTER CHOICE" 10
}

to_listing() {
  keys 1 Enter && wait_for "RETURN TO MAIN MENU" 10 && keys 1 Enter &&
    wait_for "ENTER t ANGLE" 10 && keys 45 Enter && wait_for " 5 " 10
}

to_final_prompt() {
  keys 2 Enter
  for _ in $(seq 14); do keys Enter; done
  wait_for "PRESS 'Y' TO CONTINUE" 20
}

# After the program: status, screen and a line edited at the terminal.
check_restored() {
  local expected=$1
  wait_for "^status=[0-9]" 10 -E || return
  grep -q "^status=$expected\$" "$work/screen" || fail "$case: $(grep '^status=' "$work/screen")"
  [[ $(tm display -p -t e2e '#{alternate_on}') == 0 ]] || fail "$case: alternate screen left on"
  [[ $(tm display -p -t e2e '#{cursor_flag}') == 1 ]] || fail "$case: cursor left hidden"
  # The terminal echoes and edits: "abcx", Backspace, "d" reaches cat as "abcd".
  keys clear Enter "cat >'$work/typed'" Enter
  sleep 0.3
  keys abcx BSpace d Enter C-d
  for _ in $(seq 30); do [[ -s $work/typed ]] && break; sleep 0.1; done
  [[ $(cat "$work/typed" 2>/dev/null) == abcd ]] ||
    fail "$case: the terminal did not edit a line afterwards (got '$(cat "$work/typed")')"
  wait_for "abcd" 5 || fail "$case: the terminal did not echo afterwards"
  rm -f "$work/typed"
}

declare -A number=([INT]=2 [TERM]=15 [HUP]=1)
for where in listing final_prompt; do
  for signal in INT TERM HUP; do
    case="SIG$signal at $where"
    new_shell
    start_program || continue
    "to_$where" || continue
    kill -s "$signal" "$pid"
    check_restored $((128 + number[$signal]))
    echo "signals: $case: status $((128 + number[$signal])), terminal restored"
  done
done

# Ctrl-C typed at the keyboard during a listing is SIGINT from the terminal.
case="Ctrl-C at listing"
new_shell
if start_program && to_listing; then
  keys C-c
  check_restored 130
  echo "signals: $case: status 130, terminal restored"
fi

((failures == 0)) || exit 1
echo "signals: ok"
