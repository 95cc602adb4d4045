# Shared by the end-to-end scripts that run the program as a command (not in
# a terminal): the program under test, a scratch folder removed on exit, and
# checks that count their failures instead of stopping at the first.
#   source "$(dirname "$0")/lib/command_checks.bash" "$@"
# sets $bin (the program) and $dir (the scratch folder).
bin=${1:?usage: $(basename "$0") path/to/tabrelix}
# The checks read the figures as a UTF-8 terminal shows them (degree signs);
# in a C or POSIX locale the companions write ASCII stand-ins instead, which
# their own tests check. CI runs with no locale set at all.
export LC_ALL=C.UTF-8
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# status TAG WANT COMMAND...: COMMAND ends with status WANT; its standard
# output and error are left in $dir/out and $dir/err.
status() {
  local tag=$1 want=$2
  shift 2
  timeout 20 "$@" >"$dir/out" 2>"$dir/err"
  local got=$?
  ((got == want)) || fail "$tag: status $got, expected $want ($(head -c 300 "$dir/err"))"
}

# finish WHAT: the script's ending: "WHAT: all checks passed" and status 0,
# or status 1 after any failure.
finish() {
  ((failures == 0)) && echo "$1: all checks passed"
  exit $((failures > 0))
}
