#!/usr/bin/env bash
# `tabrelix fix` as a user runs it: the example log from a file and from
# standard input, the plot and GPX files written whole, a faulty log that
# leaves an existing plot untouched and no temporary file behind, and the
# exit statuses of the command-line conventions.
# Usage: fix_command.sh path/to/tabrelix
set -u

source "$(dirname "$0")/lib/command_checks.bash" "$@"
here=$(cd "$(dirname "$0")/../.." && pwd)
example="$here/doc/examples/sights.csv"

status "example" 0 "$bin" fix "$example"
grep -q "^Fix at 05:26:40 UTC 2026-06-22: 36°10.3'N 140°31.9'W" "$dir/out" || fail "example: no fix line"
cp "$dir/out" "$dir/from_file"
status "standard input" 0 bash -c 'exec "$0" fix - <"$1"' "$bin" "$example"
diff <(tail -n +2 "$dir/from_file") <(tail -n +2 "$dir/out") >/dev/null || fail "standard input: other figures"

status "plot and gpx" 0 "$bin" fix "$example" --plot "$dir/sheet.png" --gpx "$dir/fix.gpx" --format=json
[[ "$(head -c 4 "$dir/sheet.png" | tail -c 3)" == "PNG" ]] || fail "plot: not a PNG"
grep -q '<name>FX0526 2026-06-22 05:26:40</name>' "$dir/fix.gpx" || fail "gpx: no fix waypoint"
cp "$dir/sheet.png" "$dir/before.png"

printf 'dr_lat,1 N\nbody,time_utc,hs\nSun,2026-06-22 04:00,95\n' >"$dir/bad.csv"
status "faulty log" 65 "$bin" fix "$dir/bad.csv" --plot "$dir/sheet.png"
grep -q "bad.csv:3: hs: '95' is out of range" "$dir/err" || fail "faulty log: $(cat "$dir/err")"
grep -q "bad.csv:2: dr_lon: missing" "$dir/err" || fail "faulty log: every fault, $(cat "$dir/err")"
[[ ! -s "$dir/out" ]] || fail "faulty log: something on standard output"
cmp -s "$dir/sheet.png" "$dir/before.png" || fail "faulty log: the plot was touched"
leftovers=$(find "$dir" -name '*.tmp*' -o -name '.*sheet*' | wc -l)
((leftovers == 0)) || fail "a temporary file was left behind"

# A log with a NUL and a terminal escape in its cells: every fault is still
# reported, and the bytes are shown escaped, never sent to the terminal.
printf 'dr_lat,1 N\ndr_lon,1 E\nbody,time_utc,hs\nVega,2026-06-22 04:00,4\0000\nVega,2026-06-22 04:00,4\033[2J0\n' >"$dir/bytes.csv"
status "control bytes" 65 "$bin" fix "$dir/bytes.csv"
grep -q "bytes.csv:4: hs: '4\\\\x000'" "$dir/err" || fail "control bytes: the NUL, $(od -c "$dir/err" | head -5)"
grep -q "bytes.csv:5: hs: '4\\\\x1b\[2J0'" "$dir/err" || fail "control bytes: the escape, $(od -c "$dir/err" | head -5)"
! grep -q $'\e' "$dir/err" || fail "control bytes: an escape reached standard error"

# An output named as the sight log itself (or both outputs as one file) is
# refused before anything is written: the log is never overwritten.
cp "$example" "$dir/mine.csv"
status "gpx over the log" 2 "$bin" fix "$dir/mine.csv" --gpx "$dir/mine.csv"
cmp -s "$example" "$dir/mine.csv" || fail "gpx over the log: the log was overwritten"
grep -q "is the sight log" "$dir/err" || fail "gpx over the log: $(cat "$dir/err")"
ln -s mine.csv "$dir/link.csv"
status "gpx over the log by a link" 2 "$bin" fix "$dir/link.csv" --gpx "$dir/mine.csv"
cmp -s "$example" "$dir/mine.csv" || fail "gpx over the log by a link: the log was overwritten"
status "plot and gpx as one file" 2 "$bin" fix "$example" --plot "$dir/both.svg" --gpx "$dir/both.svg"
[[ ! -e "$dir/both.svg" ]] || fail "plot and gpx as one file: something was written"

status "unwritable plot" 1 "$bin" fix "$example" --plot "$dir/no/such/folder/sheet.svg"
grep -q "cannot write" "$dir/err" || fail "unwritable plot: $(cat "$dir/err")"
[[ ! -s "$dir/out" ]] || fail "unwritable plot: the summary was printed after the failure"
status "missing log" 1 "$bin" fix "$dir/nowhere.csv"
grep -q "tabrelix fix: cannot read '$dir/nowhere.csv': No such file or directory" "$dir/err" ||
  fail "missing log: $(cat "$dir/err")"
status "bad option" 2 "$bin" fix --colour "$example"
grep -q "Try 'tabrelix fix --help' for more information." "$dir/err" || fail "bad option: $(cat "$dir/err")"
status "help" 0 "$bin" fix --help
grep -q "^Usage: tabrelix fix" "$dir/out" || fail "help: no usage line"
status "full device" 1 bash -c 'exec "$0" fix "$1" >/dev/full' "$bin" "$example"
grep -q "write error: No space left on device" "$dir/err" || fail "full device: $(cat "$dir/err")"

# The files a user can lose. The log given on standard input is the log
# too; two spellings of one file are one file, though it does not exist yet.
cp "$example" "$dir/piped.csv"
status "gpx over the piped log" 2 bash -c 'exec "$0" fix - --gpx "$1" <"$1"' "$bin" "$dir/piped.csv"
cmp -s "$example" "$dir/piped.csv" || fail "gpx over the piped log: the log was overwritten"
(cd "$dir" && "$bin" fix "$example" --plot a.svg --gpx ./a.svg >/dev/null 2>&1)
(($? == 2)) || fail "plot and gpx spelt two ways: not refused"
[[ ! -e "$dir/a.svg" ]] || fail "plot and gpx spelt two ways: something was written"
# A run that fails writes nothing: not the plot when the GPX cannot be
# written, nor when the summary cannot.
status "plot before an unwritable gpx" 1 "$bin" fix "$example" --plot "$dir/sheet.png" --gpx /nonexistent/x.gpx
cmp -s "$dir/sheet.png" "$dir/before.png" || fail "plot before an unwritable gpx: the plot was replaced"
status "plot with a full summary" 1 bash -c 'exec "$0" fix "$1" --plot "$2" --gpx "$3" >/dev/full' \
  "$bin" "$example" "$dir/sheet.png" "$dir/new.gpx"
cmp -s "$dir/sheet.png" "$dir/before.png" || fail "plot with a full summary: the plot was replaced"
[[ ! -e "$dir/new.gpx" ]] || fail "plot with a full summary: the GPX was written"
status "plot and gpx into a closed pipe" 141 bash -c '"$0" fix "$1" --forms --plot "$2" | (exec 0<&-); exit "${PIPESTATUS[0]}"' \
  "$bin" "$example" "$dir/sheet.png"
cmp -s "$dir/sheet.png" "$dir/before.png" || fail "closed pipe: the plot was replaced"
leftovers=$(find "$dir" -name '.*.png.*' -o -name '.*.gpx.*' | wc -l)
((leftovers == 0)) || fail "a failed run left a temporary file"
# A file replaced keeps its mode; a link to a file not made yet is written
# through; a file the user may not write is refused, as cp refuses it.
printf 'old' >"$dir/private.gpx"
chmod 600 "$dir/private.gpx"
status "a private gpx" 0 "$bin" fix "$example" --gpx "$dir/private.gpx"
[[ "$(stat -c %a "$dir/private.gpx")" == 600 ]] || fail "a private gpx: mode $(stat -c %a "$dir/private.gpx")"
mkdir "$dir/charts"
ln -s charts/today.gpx "$dir/latest.gpx"
status "a gpx through a dangling link" 0 "$bin" fix "$example" --gpx "$dir/latest.gpx"
[[ -L "$dir/latest.gpx" ]] || fail "a gpx through a dangling link: the link was replaced"
grep -q '<name>FX0526 2026-06-22 05:26:40</name>' "$dir/charts/today.gpx" || fail "a gpx through a dangling link: no file made"
chmod o+x "$dir"
mkdir -m 777 "$dir/shared"
printf 'old' >"$dir/shared/locked.gpx"
chmod 444 "$dir/shared/locked.gpx"
as_user=()
((EUID == 0)) && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
# That user may not reach the build tree (a clone in a private folder): the
# program, the companion it hands over to and the log are copied where it can.
mkdir -m 755 "$dir/programs"
cp "$bin" "$(dirname "$bin")/tabrelix-fix" "$dir/programs/"
cp "$example" "$dir/programs/sights.csv"
chmod 644 "$dir/programs/sights.csv"
status "a read-only gpx" 1 "${as_user[@]}" "$dir/programs/$(basename "$bin")" fix \
  "$dir/programs/sights.csv" --gpx "$dir/shared/locked.gpx"
grep -q "cannot write '$dir/shared/locked.gpx': Permission denied" "$dir/err" ||
  fail "a read-only gpx: $(cat "$dir/err")"
[[ "$(cat "$dir/shared/locked.gpx")" == old ]] || fail "a read-only gpx: it was replaced"

# Logs a careless or hostile user gives: their cost follows their size, not
# their faults (a header ended by megabytes of commas, 200,000 faulty rows,
# the program itself given as its log), and what is shown of them is bounded.
{
  printf 'dr_lat,1 N\ndr_lon,1 E\neye_m,2\nbody,time_utc,hs'
  head -c 3000000 /dev/zero | tr '\0' ','
  printf '\nVega,2026-06-22 04:00,40\n'
} >"$dir/commas.csv"
status "a header ended by commas" 0 "$bin" fix "$dir/commas.csv"
# (no DR: a log of corrections alone, where a sight may go without a time)
yes x | head -n 200000 | sed '1i body,time_utc,hs' >"$dir/xs.csv"
status "200,000 faulty rows" 65 "$bin" fix "$dir/xs.csv"
(($(wc -l <"$dir/err") == 51)) || fail "200,000 faulty rows: $(wc -l <"$dir/err") lines of faults"
grep -q "^… and 200,000 more faults$" "$dir/err" || fail "200,000 faulty rows: $(tail -n 1 "$dir/err")"
status "the program as its log" 65 "$bin" fix "$bin"
(($(wc -l <"$dir/err") == 1)) || fail "the program as its log: $(wc -l <"$dir/err") lines"
grep -q ":1: log: this is not a sight log" "$dir/err" || fail "the program as its log: $(cat "$dir/err")"
status "standard input a folder" 1 bash -c 'exec "$0" fix - <"$1"' "$bin" "$dir"
grep -q "^tabrelix fix: cannot read (standard input): Is a directory$" "$dir/err" ||
  fail "standard input a folder: $(cat "$dir/err")"

finish "fix command"
