#!/usr/bin/env bash
# Standard output and input that fail, through pipes: a full device is a
# write error in the system's words with status 1 (for the program and for
# --help and --version alike), a reader that goes away ends the program at
# once and quietly (by SIGPIPE, even with SIGPIPE ignored by the parent), an
# input that cannot be read is a read error, and a bad command line is named
# as GNU tools name it.
# Usage: streams.sh path/to/tabrelix
set -u

source "$(dirname "$0")/lib/command_checks.bash" "$@"

# expect TAG STATUS STDERR COMMAND...: COMMAND (stdin from $dir/in) ends with
# STATUS and exactly STDERR on standard error.
expect() {
  local tag=$1 want_status=$2 want_err=$3
  shift 3
  timeout 20 "$@" <"$dir/in" 2>"$dir/err"
  local status=$?
  ((status == want_status)) || fail "$tag: status $status, expected $want_status"
  [[ "$(cat "$dir/err")" == "$want_err" ]] || fail "$tag: standard error \"$(cat "$dir/err")\""
}

full="tabrelix: write error: No space left on device"
printf '6\n' >"$dir/in"
expect "run >/dev/full" 1 "$full" bash -c 'exec "$0" >/dev/full' "$bin"
expect "--help >/dev/full" 1 "$full" bash -c 'exec "$0" --help >/dev/full' "$bin"
expect "--version >/dev/full" 1 "$full" bash -c 'exec "$0" --version >/dev/full' "$bin"
expect "run, all written" 0 "" bash -c 'exec "$0" >/dev/null' "$bin"

# An endless script of answers into a reader that takes one line and goes.
timeout 20 bash -c 'yes 1 | { trap "" PIPE; exec "$0"; } 2>"$1/err" | head -n 1 >/dev/null
  echo "${PIPESTATUS[1]}" >"$1/status"' "$bin" "$dir"
status=$?
((status == 0)) || fail "broken pipe with SIGPIPE ignored: the pipeline did not end (status $status)"
[[ "$(cat "$dir/status" 2>/dev/null)" == 141 ]] ||
  fail "broken pipe: status $(cat "$dir/status" 2>/dev/null), expected 141 (ended by SIGPIPE)"
[[ ! -s "$dir/err" ]] || fail "broken pipe: standard error \"$(cat "$dir/err")\""

expect "input a directory" 1 "tabrelix: read error: Is a directory" bash -c 'exec "$0" </tmp >/dev/null' "$bin"

try="Try 'tabrelix --help' for more information."
expect "--foo" 2 "tabrelix: unrecognized option '--foo'"$'\n'"$try" "$bin" --foo
expect "stray operand" 2 "tabrelix: extra operand 'x'"$'\n'"$try" "$bin" x
expect "--" 0 "" bash -c 'exec "$0" -- >/dev/null' "$bin"

finish streams
