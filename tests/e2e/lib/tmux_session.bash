# Helpers for the end-to-end tests: each test script sources this file with
# the program's path as $1. It gets a tmux server of its own (its own socket,
# no user configuration, UTF-8 locale, no status line), waits that give up
# after a deadline instead of hanging, and clean-up on every exit.
set -euo pipefail

if [[ $# -lt 1 || ! -x $1 ]]; then
  echo "usage: $0 PATH-TO-tabrelix" >&2
  exit 2
fi
E2E_PROGRAM=$(readlink -f "$1")
E2E_NAME=$(basename "$0" .sh)
E2E_SOCKET="tabrelix-e2e-$E2E_NAME-$$"
E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/tabrelix-e2e-$E2E_NAME.XXXXXX")
E2E_TIMEOUT=${E2E_TIMEOUT:-15}  # seconds any one wait may take
# The program's pace of a listing, a share of which the tests' own build
# lists at (E2E_PACE_SHARE, given by CMake; 1 for the program itself).
E2E_PACE_SHARE=${E2E_PACE_SHARE:-1}
E2E_ROW_SECONDS=$(awk -v share="$E2E_PACE_SHARE" 'BEGIN { print 0.2 * share }')

export LANG=C.UTF-8 LC_ALL=C.UTF-8

cat >"$E2E_DIR/tmux.conf" <<'CONF'
set -g default-terminal tmux-256color
set -g escape-time 0
set -g status off
set -g remain-on-exit off
CONF

tm() { tmux -u -L "$E2E_SOCKET" -f "$E2E_DIR/tmux.conf" "$@" </dev/null; }

# Keeps the script's exit status; the pane's processes may still be ending.
# A test may define e2e_extra_cleanup for processes outside the tmux server.
e2e_cleanup() {
  local status=$?
  if declare -F e2e_extra_cleanup >/dev/null; then e2e_extra_cleanup || true; fi
  tm kill-server >/dev/null 2>&1 || true
  rm -rf "$E2E_DIR" 2>/dev/null || { sleep 0.5 && rm -rf "$E2E_DIR"; } || true
  exit "$status"
}
trap e2e_cleanup EXIT

# start_session COLUMNS ROWS COMMAND...: a detached session "t" running COMMAND.
start_session() {
  local columns=$1 rows=$2
  shift 2
  tm new-session -d -s t -x "$columns" -y "$rows" \
    -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 -e PS1='$ ' -e HOME="$E2E_DIR" -e HISTFILE=/dev/null "$@"
}

# start_program COLUMNS ROWS: the program alone in the session's pane; its
# exit status goes to $E2E_DIR/status when it ends (see expect_exit_status).
start_program() {
  start_session "$1" "$2" sh -c '"$0"; echo "$?" >"$1/status"; sleep 600' "$E2E_PROGRAM" "$E2E_DIR"
}

screen_text() { tm capture-pane -p -t t; }
# row N: the pane's row N (1-based), trailing blanks trimmed by tmux.
row() { screen_text | sed -n "${1}p"; }

fail() {
  echo "FAIL ($E2E_NAME): $*" >&2
  echo "--- screen:" >&2
  screen_text 2>/dev/null | cat -n >&2 || true
  exit 1
}

# wait_until DESCRIPTION COMMAND...: retries COMMAND until it succeeds, every
# 20 ms, so that a test goes on as soon as the screen shows what it waits for.
wait_until() {
  local what=$1
  shift
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until "$@"; do
    ((SECONDS < deadline)) || fail "timed out waiting for $what"
    sleep 0.02
  done
}

row_is() { [[ "$(row "$1")" == "$2" ]]; }
screen_has() { [[ "$(screen_text)" == *"$1"* ]]; }
wait_row() { wait_until "row $1 to read \"$2\"" row_is "$1" "$2"; }
wait_text() { wait_until "\"$1\" on the screen" screen_has "$1"; }

# expect_rows FIRST LINES...: rows FIRST, FIRST+1, ... read exactly LINES,
# all on one capture of the screen.
expect_rows() {
  local r=$1 screen
  shift
  screen=$(screen_text)
  local -a rows
  mapfile -t rows <<<"$screen"
  for line in "$@"; do
    [[ "${rows[r - 1]-}" == "$line" ]] || fail "row $r: expected \"$line\", found \"${rows[r - 1]-}\""
    r=$((r + 1))
  done
}

keys() { tm send-keys -t t "$@"; }
cursor_at() { tm display -p -t t '#{cursor_y} #{cursor_x}'; }  # 0-based row and column
pane_flag() { tm display -p -t t "#{$1}"; }

# The banner and the first main menu, rows 1 to 13; $1: what has been
# typed after the prompt, if anything.
expect_start_screen() {
  expect_rows 1 \
    "" \
    "TABRELIX v3.5" \
    "Released 23 December 2026" \
    "Sight reduction by the H.O. 208 tables. Free to use and share." \
    "" \
    " 1 = HO-208 TABLES I AND II" \
    " 2 = SIGHT REDUCTION, LOP BY INTERCEPT METHOD" \
    " 3 = TOGGLE d+b TO B, & A+B TO Hc INTERPOLATION ( OFF )" \
    " 4 = HELP" \
    " 5 = EXAMPLES FROM HO-208" \
    " 6 = EXIT" \
    "" \
    "ENTER CHOICE  [ 1 ] ?${1:+ $1}"
}

# expect_exit_status N: the program of start_program ends, with status N.
expect_exit_status() {
  wait_until "the program to end" test -s "$E2E_DIR/status"
  local status
  status=$(cat "$E2E_DIR/status")
  [[ "$status" == "$1" ]] || fail "exit status $status, expected $1"
}

# --- A shell in the pane that runs the program, and the terminal after it.

# start_shell: a shell without line editing of its own (so that echo and
# Backspace are the terminal's), in the test's directory, as is this script.
start_shell() {
  start_session 80 30 bash --norc --noprofile --noediting
  wait_until "the shell prompt" row_is 1 '$'
  keys "cd '$E2E_DIR'" Enter
  cd "$E2E_DIR"  # the pane's shell and this script share the pid and stty files
}

# run_program: the program started from the shell, its process id in ./pid.
run_program() {
  keys "printf '\\033[H\\033[2J'; sh -c 'echo \$\$ >pid; exec \"\$0\"' '$E2E_PROGRAM'; echo \"status=\$?\"" Enter
  wait_row 13 "ENTER CHOICE  [ 1 ] ?"
  expect_start_screen
}

# run_program_reporting: as run_program, under exit_of.py, so that the shell
# shows "signal=N" when a signal ended the program and "status=N" otherwise.
# The interpreter itself is found once: a launcher in front of it (a version
# manager's shim) can take longer than the program's whole start.
E2E_LIB=$(readlink -f "$(dirname "${BASH_SOURCE[0]}")")
E2E_PYTHON=
run_program_reporting() {
  [[ -n $E2E_PYTHON ]] || E2E_PYTHON=$(python3 -c 'import sys; print(sys.executable)')
  keys "printf '\\033[H\\033[2J'; '$E2E_PYTHON' -I '$E2E_LIB/exit_of.py' '$E2E_PROGRAM'" Enter
  wait_row 13 "ENTER CHOICE  [ 1 ] ?"
  expect_start_screen
}

# rows_of_pace N: sleeps as long as the program under test takes to list N rows.
rows_of_pace() { sleep "$(awk -v n="$1" -v row="$E2E_ROW_SECONDS" 'BEGIN { print n * row }')"; }

# cpu_ticks PID: user and system clock ticks used so far.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# wait_row_matching TEXT: some row reads exactly TEXT.
row_matching() { grep -qx -- "$1" <<<"$(screen_text)"; }
wait_row_matching() { wait_until "a row reading \"$1\"" row_matching "$1"; }

# shell_waiting: the shell's prompt stands alone on the last row written, so
# a line typed now is read at the prompt (typed sooner, the terminal echoes it
# before the prompt and its output lands after the prompt, on the prompt's row).
shell_waiting() { [[ "$(screen_text | sed '/^$/d' | tail -n 1)" == '$' ]]; }
wait_shell() { wait_until "the shell prompt" shell_waiting; }

# expect_whole_screen_scrolls TAG: the terminal's scroll region is its whole
# screen (no band of rows kept from a listing).
expect_whole_screen_scrolls() {
  local region
  region="$(pane_flag scroll_region_upper) $(pane_flag scroll_region_lower)"
  [[ $region == "0 $(($(pane_flag pane_height) - 1))" ]] ||
    fail "$1: the scroll region is left at rows $region (from 0)"
}

# expect_restored TAG: the shell echoes and edits normally again.
expect_restored() {
  local tag=$1
  [[ "$(pane_flag alternate_on)" == 0 ]] || fail "$tag: still on the alternate screen"
  [[ "$(pane_flag cursor_flag)" == 1 ]] || fail "$tag: cursor left hidden"
  [[ "$(pane_flag keypad_cursor_flag)" == 0 ]] || fail "$tag: cursor keys left in keypad mode"
  expect_whole_screen_scrolls "$tag"
  wait_shell
  keys "stty -a | tr ' ;' '\\n\\n' >stty.$tag; echo stty-$tag-done" Enter
  wait_row_matching "stty-$tag-done"
  for mode in icanon echo icrnl isig opost ixon; do
    grep -qx -- "$mode" "stty.$tag" || fail "$tag: tty mode $mode not restored ($(tr '\n' ' ' <"stty.$tag"))"
  done
  # Typed with one mistake erased by Backspace: the tty's own line editing.
  wait_shell
  keys "echo edit-$tag-oX" BSpace "k" Enter
  wait_row_matching "edit-$tag-ok"
}

# keep_sight_defaults: at the first question of a sight, Enter at each of the
# fourteen, each sent once its question is on the screen (a key typed ahead
# of a question is dropped by it, as the program drops keys typed ahead).
prompt_on_row() { [[ "$(row "$1")" == *"] ?" ]]; }
keep_sight_defaults() {
  for r in 2 3 4 6 7 8 10 11 12 15 16 18 19 20; do
    wait_until "the question on row $r" prompt_on_row "$r"
    keys Enter
  done
}
