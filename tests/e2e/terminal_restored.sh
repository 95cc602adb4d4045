#!/usr/bin/env bash
# Ctrl-C at a menu, SIGTERM and SIGHUP each end the program with status
# 128 + the signal's number and leave the terminal as the shell had it:
# off the alternate screen, cursor shown, keypad mode off, and the tty back
# in line mode with echo (the shell runs without its own line editing, so
# echo and Backspace here are the terminal's own). While the program waits
# at its prompt it uses no CPU.
source "$(dirname "$0")/lib/tmux_session.bash"

start_session 80 30 bash --norc --noprofile --noediting
wait_until "the shell prompt" row_is 1 '$'
keys "cd '$E2E_DIR'" Enter
cd "$E2E_DIR"  # the pane's shell and this script share the pid and stty files

# run_program: the program started from the shell, its process id in ./pid.
run_program() {
  keys "printf '\\033[H\\033[2J'; sh -c 'echo \$\$ >pid; exec \"\$0\"' '$E2E_PROGRAM'; echo \"status=\$?\"" Enter
  wait_row 13 "ENTER CHOICE  [ 1 ] ?"
  expect_start_screen
}

# cpu_ticks PID: user and system clock ticks used so far.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# expect_restored TAG: the shell echoes and edits normally again.
expect_restored() {
  local tag=$1
  [[ "$(pane_flag alternate_on)" == 0 ]] || fail "$tag: still on the alternate screen"
  [[ "$(pane_flag cursor_flag)" == 1 ]] || fail "$tag: cursor left hidden"
  [[ "$(pane_flag keypad_cursor_flag)" == 0 ]] || fail "$tag: cursor keys left in keypad mode"
  keys "stty -a | tr ' ;' '\\n\\n' >stty.$tag; echo stty-$tag-done" Enter
  wait_row_matching "stty-$tag-done"
  for mode in icanon echo icrnl isig opost; do
    grep -qx -- "$mode" "stty.$tag" || fail "$tag: tty mode $mode not restored ($(tr '\n' ' ' <"stty.$tag"))"
  done
  # Typed with one mistake erased by Backspace: the tty's own line editing.
  keys "echo edit-$tag-oX" BSpace "k" Enter
  wait_row_matching "edit-$tag-ok"
}

# wait_row_matching TEXT: some row reads exactly TEXT.
row_matching() { grep -qx -- "$1" <<<"$(screen_text)"; }
wait_row_matching() { wait_until "a row reading \"$1\"" row_matching "$1"; }

# Ctrl-C at the main menu; first, a wait at the prompt costs no CPU.
run_program
pid=$(cat pid)
before=$(cpu_ticks "$pid")
sleep 3
after=$(cpu_ticks "$pid")
((after - before <= 1)) || fail "the program used $((after - before)) ticks of CPU in 3 s at its prompt"
keys C-c
wait_row_matching "status=130"
expect_restored interrupt

run_program
kill -TERM "$(cat pid)"
wait_row_matching "status=143"
expect_restored term

run_program
kill -HUP "$(cat pid)"
wait_row_matching "status=129"
expect_restored hangup

echo "PASS terminal_restored (idle CPU: $((after - before)) ticks in 3 s)"
