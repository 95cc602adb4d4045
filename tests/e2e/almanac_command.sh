#!/usr/bin/env bash
# `tabrelix almanac` as a user runs it: bodies at an instant and the daily
# page in each format, the clock when no time is given, and every bad
# argument answered by its fault and the Try line on standard error, status 2
# and nothing on standard output; a missing ephemeris and a full device give
# status 1.
# Usage: almanac_command.sh path/to/tabrelix
set -u

source "$(dirname "$0")/lib/command_checks.bash" "$@"

# bad TAG WORDS...: a bad argument: status 2, a line naming it and the Try
# line, nothing on standard output.
bad() {
  local tag=$1
  shift
  status "$tag" 2 "$bin" almanac "$@"
  [[ ! -s "$dir/out" ]] || fail "$tag: something on standard output"
  (($(wc -l <"$dir/err") == 2)) || fail "$tag: not two lines: $(cat "$dir/err")"
  grep -q "^tabrelix almanac: .*expected" "$dir/err" || fail "$tag: $(cat "$dir/err")"
  [[ $(tail -n 1 "$dir/err") == "Try 'tabrelix almanac --help' for more information." ]] ||
    fail "$tag: no Try line: $(cat "$dir/err")"
}

status "bodies" 0 "$bin" almanac Sun "rigil kentaurus" --at 2026-12-24T18:30:15Z
grep -q "^Sun              97°38.5'   S 23°24.3'" "$dir/out" || fail "bodies: no Sun line: $(cat "$dir/out")"
grep -q "^Rigil Kent\." "$dir/out" || fail "bodies: no Rigil Kent."
grep -q "UT1 taken as UTC" "$dir/out" || fail "bodies: UT1 not said"
status "dut1" 0 "$bin" almanac Aries --at 2026-12-24T18:30:15Z --dut1 0.5
grep -q "UT1 = UTC +0.500 s" "$dir/out" || fail "dut1: not said"
status "now" 0 "$bin" almanac Moon --format=json
grep -q "\"timeUtc\":\"$(date -u +%Y-%m-%d)T" "$dir/out" || fail "now: not today: $(head -c 200 "$dir/out")"
status "csv" 0 "$bin" almanac Venus Mars --at 2026-12-24T18:30Z --format=csv
(($(wc -l <"$dir/out") == 3)) || fail "csv: not a header and two rows"
status "day" 0 "$bin" almanac --day 2026-12-24
grep -q "^STARS at 12h" "$dir/out" || fail "day: no star table"
long=$(python3 -c 'import sys; print(sum(len(l.rstrip("\n")) > 80 for l in open(sys.argv[1], encoding="utf-8")))' "$dir/out")
((long == 0)) || fail "day: $long lines wider than 80 columns"
status "day at a latitude" 0 "$bin" almanac --day 2026-06-21 --lat 51.48 --format=csv
grep -q "^phenomenon,.*,2026-06-21T03:4[2-4]:[0-9.]*Z,Sun,.*,sunrise,at,51.48,$" "$dir/out" || fail "day: sunrise at Greenwich"
status "list" 0 "$bin" almanac --list
(($(wc -l <"$dir/out") == 65)) || fail "list: $(wc -l <"$dir/out") bodies"

bad "unknown body" Sirus
grep -q "nearest: Sirius" "$dir/err" || fail "unknown body: no nearest names"
bad "malformed time" Sun --at 2026-12-24T25:00Z
bad "outside the ephemeris" Sun --at 2400-01-01T00:00Z
bad "outside the ephemeris (day)" --day 1799-12-31
bad "dut1 too large" Sun --dut1 1.5
bad "latitude" --day 2026-12-24 --lat 100N
bad "no body"
bad "ephemeris path too long" Sun --ephemeris "/$(printf 'e%.0s' {1..300})"
status "bad option" 2 "$bin" almanac --colour
grep -q "Try 'tabrelix almanac --help' for more information." "$dir/err" || fail "bad option: $(cat "$dir/err")"
status "help" 0 "$bin" almanac --help
grep -q "^Usage: tabrelix almanac" "$dir/out" || fail "help: no usage line"
status "missing ephemeris" 1 "$bin" almanac Sun --ephemeris "$dir/nowhere"
grep -q "no usable ephemeris files" "$dir/err" || fail "missing ephemeris: $(cat "$dir/err")"
status "stars and Aries without the ephemeris files" 0 "$bin" almanac Sirius Aries --ephemeris "$dir/nowhere"
grep -q "^Sirius " "$dir/out" || fail "stars without the files: $(cat "$dir/out")"
SE_EPHE_PATH="$dir/nowhere" status "SE_EPHE_PATH" 1 "$bin" almanac Sun
grep -q "in $dir/nowhere (the folder SE_EPHE_PATH names)" "$dir/err" || fail "SE_EPHE_PATH: $(cat "$dir/err")"
SE_EPHE_PATH="$dir/nowhere" status "--ephemeris over SE_EPHE_PATH" 0 "$bin" almanac Sun --ephemeris /usr/share/libswe/ephe
status "full device" 1 bash -c 'exec "$0" almanac --day 2026-12-24 >/dev/full' "$bin"
grep -q "write error: No space left on device" "$dir/err" || fail "full device: $(cat "$dir/err")"

finish "almanac command"
