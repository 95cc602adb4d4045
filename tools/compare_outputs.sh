#!/usr/bin/env bash
# Runs two builds of tabrelix over the same cases of every companion that
# prints figures (almanac, fix, plan, noon, compass, form, the book's Polaris
# tables) and says what changed: every text output and every message on
# standard error must be byte for byte the same, and every exit status; for
# CSV and JSON the field names of each case (and the words of its fields of a
# few words) are listed before and after, so that a change of naming can be
# shown and a change of figures caught; the largest move of any angle and any
# time in the CSV outputs is shown last.
#
#   tools/compare_outputs.sh BEFORE/tabrelix AFTER/tabrelix [WORK_DIR]
#
# Status 0 when every text output is the same, 1 otherwise.
set -u
before=$1
after=$2
work=${3:-$(mktemp -d)}
here=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$work/logs"

# Sight logs: the worked example, the fuzzers' good log, the example in zone
# time, a one-line log, a log with a refused sight, a log spanning two dates,
# and one with a change of course.
cp "$here/doc/examples/sights.csv" "$work/logs/example.csv"
cp "$here/fuzz/corpus/sight_log/good" "$work/logs/corpus.csv"
cp "$here/doc/examples/zone-and-watch.csv" "$work/logs/zone.csv"
head -17 "$here/doc/examples/sights.csv" >"$work/logs/oneline.csv"
{
  head -16 "$here/doc/examples/sights.csv"
  echo "Kochab,2026-06-22 04:34:15,50 31.5,,"
  echo "Kochab,2026-06-22 04:35:15,50 31.5,upper,"
  echo "Sun,2026-06-22 04:36:15,50 31.5,,"
} >"$work/logs/refused.csv"
sed -e 's/2026-06-22 05:26:40/2026-06-23 00:00:01.125/' "$here/doc/examples/sights.csv" \
  >"$work/logs/twodates.csv"
{
  sed -n '1,13p' "$here/doc/examples/sights.csv"
  echo "body,time_utc,hs,limb,note,course_deg,speed_kn"
  sed -n '16,$p' "$here/doc/examples/sights.csv" | sed -e 's/$/,,/'
  echo ",2026-06-22 04:20,,,,200,9"
} >"$work/logs/change.csv"

cases=()
for at in 2026-12-24T18:30:15Z 2026-06-21T12:00:00.25Z 1850-03-01T00:00:00Z 1972-06-30T23:59:60.5Z \
  2016-12-31T23:59:59.96Z 2399-12-31T23:59:59Z 2001-01-01T00:00Z; do
  cases+=("almanac Sun Moon Venus Mars Jupiter Saturn Aries Vega Polaris Sirius Rigil_Kent. --at $at")
done
cases+=("almanac Moon Sun --at 2026-12-24T18:30:15Z --dut1 0.3")
for day in 2026-12-24 2026-06-21 1900-01-01 2399-12-30 2016-12-31; do
  cases+=("almanac --day $day")
done
cases+=("almanac --day 2026-06-21 --lat 70N" "almanac --day 2026-12-24 --lat 33_30_S" "almanac --list")
for log in "$work"/logs/*.csv; do
  cases+=("fix $log" "fix $log --interpolation=off" "fix $log --at 2026-06-22T05:00:00Z")
done
cases+=("fix $work/logs/example.csv --forms")
# The planner, local noon and the compass: from the options alone and from
# the logs (a log in zone time among them).
cp "$here/doc/examples/compass.csv" "$work/compass.csv"
dr="--dr 36_09.0_N 140_04.6_W"
cases+=("plan $dr --at 2026-06-22T04:00Z" "plan --dr=36N,140W --at=2026-06-22T04:30Z --identify 47_02 --bearing 100"
  "plan $dr --twilight morning --date 2026-06-22 --eye 3 --ie 1.5_on --temp 18 --pressure 1004 --limb upper"
  "plan $dr --twilight evening --date 2026-06-21 --course 245 --speed 12 --zone +10 --all"
  "plan $work/logs/example.csv --twilight evening --zone +10 --sets 1"
  "plan $work/logs/example.csv --at 2026-06-22T04:30Z --eye 5 --dr-time 2026-06-22T04:00Z"
  "plan $work/logs/zone.csv --twilight evening")
cases+=("noon --dr=41_20_N,65_30_W --date=2026-06-21" "noon --dr=41_20_N,65_30_W --date=2026-06-21 --zone=+5"
  "noon --dr=40N,30W --dr-time=2026-03-20T10:00Z --course=180 --speed=20 --eye=3 --ie=2.0_off --limb=upper --temp=25 --pressure=1020"
  "noon $work/logs/example.csv" "noon $work/logs/change.csv" "noon $work/logs/zone.csv" "noon $work/logs/example.csv --date 2026-06-22 --speed 0")
cases+=("almanac --lat 36N --lon 140W --day 2026-06-21" "almanac --lat 78N --lon 20E --day 2026-06-21 --zone -5:30"
  "book --polaris 2026")
cases+=("compass --dr=41_20_N,65_30_W --at=2026-06-21T13:10Z --bearing=358 --variation=3E --head=090"
  "compass --dr=41_20_N,65_30_W --amplitude=setting --date=2026-06-21 --eye=3 --course=90 --speed=15"
  "compass $work/compass.csv")
cases+=("form Sun --at=2026-06-22T20:00Z --hs=67_44.6 $dr --eye=3.2 --ie=1.4_on --temp=18 --pressure=1004"
  "form Moon --at=2026-06-22T05:13:20Z --hs=84_32.0 $dr --limb=upper --horizon=artificial --ie=1.4_on"
  "form Vega --at=2026-06-21T20:16:45 --zone=+9 --hs=35_38.6 $dr --horizon=short_1.5 --eye=2")
cases+=("book --polaris 1990")
# Faults, whose messages must stay as they were too.
cases+=("fix $work/compass.csv" "plan $work/compass.csv --at=2026-06-22T04:00Z"
  "noon $work/compass.csv" "compass $work/logs/example.csv" "plan --dr=36N,140W --twilight=morning"
  "form Sun --at=2026-06-22T08:00Z --hs=20 --dr=36N,140W")

status=0
n=0
for c in "${cases[@]}"; do
  n=$((n + 1))
  read -r -a words <<<"$c"
  words=("${words[@]//_/ }")
  for format in text csv json; do
    [[ $format != text && $c == *--forms* ]] && continue
    "$before" "${words[@]}" --format=$format >"$work/$n.$format.before" 2>"$work/$n.$format.before.err"
    b=$?
    "$after" "${words[@]}" --format=$format >"$work/$n.$format.after" 2>"$work/$n.$format.after.err"
    a=$?
    if [[ $a != "$b" ]]; then
      echo "status $b -> $a: $c --format=$format"
      status=1
    fi
    if [[ $format == text ]]; then
      if ! cmp -s "$work/$n.text.before" "$work/$n.text.after"; then
        echo "TEXT DIFFERS: $c"
        diff "$work/$n.text.before" "$work/$n.text.after" | head -10
        status=1
      fi
    fi
    if ! cmp -s "$work/$n.$format.before.err" "$work/$n.$format.after.err"; then
      echo "STANDARD ERROR DIFFERS: $c --format=$format"
      diff "$work/$n.$format.before.err" "$work/$n.$format.after.err" | head -10
      status=1
    fi
  done
done

# The field names, before and after: CSV headers, JSON keys; and the words
# of the fields of a few words (the kind of a row, events, states, sources).
words="record section kind table bodyKind event state occurs outcome timeFrom workedAs limb note
  part apFrom hoFrom ghaFrom decFrom hpFrom sdFrom horizontalParallaxFrom semiDiameterFrom"
names() {
  if [[ $2 == csv ]]; then
    head -1 "$1" | tr ',' '\n'
    python3 -c '
import csv, sys
words = set(sys.argv[2].split())
snake = lambda n: "".join("_" + c.lower() if c.isupper() else c for c in n)
columns = {snake(w) for w in words}
for row in csv.DictReader(open(sys.argv[1], encoding="utf-8", newline="")):
    for k, v in row.items():
        if k in columns and v:
            print(k + " = " + v)
' "$1" "$words" | awk '!seen[$0]++'
  else
    python3 -c '
import json, sys
words = set(sys.argv[2].split())
def walk(v, path):
    if isinstance(v, dict):
        for k, x in v.items():
            print(path + k)
            if k in words and isinstance(x, str):
                print(path + k + " = " + x)
            walk(x, path + k + ".")
    elif isinstance(v, list):
        for x in v:
            walk(x, path + "[].")
try:
    walk(json.load(open(sys.argv[1], encoding="utf-8")), "")
except Exception as e:
    print("NOT JSON:", e)
' "$1" "$words" | awk '!seen[$0]++'
  fi
}
for kind in "almanac Sun" "almanac --day" "almanac --lat" "almanac --list" "book" "fix" "plan" "noon" \
  "compass" "form"; do
  for format in csv json; do
    echo "== $kind ... --format=$format: field names before -> after (every case of the kind)"
    diff <(for i in $(seq 1 $n); do
      [[ ${cases[$((i - 1))]} == "$kind"* && -s $work/$i.$format.before ]] && names "$work/$i.$format.before" $format
    done | awk '!seen[$0]++') <(for i in $(seq 1 $n); do
      [[ ${cases[$((i - 1))]} == "$kind"* && -s $work/$i.$format.after ]] && names "$work/$i.$format.after" $format
    done | awk '!seen[$0]++') | grep '^[<>]' || echo "(the same)"
  done
done
# How far the figures moved, from the CSV outputs' full precision: angles in
# minutes of arc (columns in degrees times 60, in minutes as they are, in
# nautical miles as minutes of a great circle) and times in seconds.
python3 - "$work" "$n" <<'PY'
import csv, datetime, math, sys
work, n = sys.argv[1], int(sys.argv[2])
def rows(path):
    try:
        with open(path, encoding="utf-8") as f:
            return list(csv.reader(f))
    except OSError:
        return []
def seconds(text):
    try:
        return datetime.datetime.fromisoformat(text.replace("Z", "+00:00")).timestamp()
    except ValueError:
        return None
angle, time = (0.0, "nothing"), (0.0, "nothing")
for i in range(1, n + 1):
    before, after = rows(f"{work}/{i}.csv.before"), rows(f"{work}/{i}.csv.after")
    if not before or len(before) != len(after) or before[0] != after[0]:
        continue
    for b, a in zip(before[1:], after[1:]):
        for name, x, y in zip(before[0], b, a):
            if x == y:
                continue
            where = f"{name} in case {i}"
            if name.endswith(("_deg", "_arcmin", "_nm", "_arcmin_per_hour")):
                try:
                    move = abs(float(x) - float(y))
                except ValueError:
                    continue
                if name.endswith("_deg"):
                    move = abs(math.remainder(move, 360.0)) * 60.0
                if move > angle[0]:
                    angle = (move, where)
            elif (sx := seconds(x)) is not None and (sy := seconds(y)) is not None:
                if abs(sx - sy) > time[0]:
                    time = (abs(sx - sy), where)
print(f"largest move of an angle: {angle[0]:.6f}' ({angle[1]})")
print(f"largest move of a time: {time[0]:.3f} s ({time[1]})")
PY
echo "$n cases, outputs in $work"
exit $status
