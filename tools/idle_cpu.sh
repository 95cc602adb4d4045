#!/usr/bin/env bash
# In a real 80x30 terminal (tmux): the program's CPU time against the wall
# time while it lists a whole Table I page (aim: under 1 percent), and for
# 10 seconds each at a menu, at the sight reduction's final Y prompt and at
# the main menu (aim: close to nothing, under 0.5 percent); and the listing
# keeps its pace: 66 rows of 0.2 s take 13.2 s, plus at most 2 percent.
# Then `tabrelix fix --nmea-feed` to three TCP clients on 127.0.0.1 for 10
# seconds: once a second, asleep between (aim: under 1 percent).
# Usage: tools/idle_cpu.sh path/to/tabrelix   (about 50 s; .ci/run runs it on
# its own, so that no parallel test disturbs the figures)
source "$(dirname "$0")/../tests/e2e/lib/tmux_session.bash"
E2E_TIMEOUT=30
tick=$(getconf CLK_TCK)
misses=0

miss() {
  echo "FAIL (idle_cpu): $*" >&2
  misses=$((misses + 1))
}
now() { echo "$EPOCHREALTIME"; }
elapsed() { awk -v a="$1" -v b="$(now)" 'BEGIN { print b - a }'; }
percent() { awk -v t="$1" -v w="$2" -v hz="$tick" 'BEGIN { printf "%.2f", 100 * t / hz / w }'; }
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

# Waits at the current screen for $2 seconds; CPU must stay below $3 percent.
idle_at() {
  local before start used seconds
  before=$(cpu_ticks "$pid") start=$(now)
  sleep "$2"
  used=$(($(cpu_ticks "$pid") - before)) seconds=$(elapsed "$start")
  echo "idle: $1: $used ticks in $seconds s = $(percent "$used" "$seconds") % CPU"
  below "$(percent "$used" "$seconds")" "$3" || miss "$1: $(percent "$used" "$seconds") % CPU"
}

# Polls fast, so that the end of the listing is seen within a few ms.
screen_shows() { [[ "$(screen_text)" == *"$1"* ]]; }
wait_fast() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until screen_shows "$1"; do
    ((SECONDS < deadline)) || fail "timed out waiting for \"$1\""
    sleep 0.01
  done
}

start_session 80 30 "exec '$E2E_PROGRAM'"
pid=$(tm display -p -t t '#{pane_pid}')
wait_row 13 "ENTER CHOICE  [ 1 ] ?"
keys 1 Enter
wait_row 9 "ENTER CHOICE  [ 1 ] ?"
idle_at "tables menu" 10 0.5
keys 1 Enter
wait_row 2 "ENTER t ANGLE (0-360 DEG)?"

# The listing: from the Enter after t to the prompt under the last row.
before=$(cpu_ticks "$pid") start=$(now)
keys 45 Enter
wait_fast "PRESS ENTER TO CONTINUE ?"
used=$(($(cpu_ticks "$pid") - before)) seconds=$(elapsed "$start")
echo "listing: 66 rows in $seconds s (aim: 13.2 to 13.464 s);" \
  "$used ticks = $(percent "$used" "$seconds") % CPU (aim: under 1 %)"
below "$(percent "$used" "$seconds")" 1 || miss "listing: $(percent "$used" "$seconds") % CPU"
below "$seconds" 13.464 || miss "the listing took $seconds s, more than 13.2 s + 2 %"
below 13.2 "$seconds" || miss "the listing took only $seconds s, less than 66 x 0.2 s"

# The sight reduction's final prompt, after the fourteen defaults.
keys Enter
wait_row 9 "ENTER CHOICE  [ 1 ] ?"
keys 6 Enter
wait_row 9 "ENTER CHOICE  [ 1 ] ?"
keys 2 Enter
keep_sight_defaults
wait_text "PRESS 'Y' TO CONTINUE"
idle_at "final Y prompt" 10 0.5
keys y
wait_row 9 "ENTER CHOICE  [ 2 ] ?"
idle_at "main menu" 10 0.5
keys 6 Enter

# The fix's NMEA feed: a sentence block each second to three clients.
feed_err=$(mktemp)
"$E2E_PROGRAM" fix "$(dirname "$0")/../doc/examples/sights.csv" --nmea-feed tcp:127.0.0.1:0 \
  --as own >/dev/null 2>"$feed_err" &
feed_pid=$!
port=
for _ in $(seq 100); do
  port=$(sed -n 's/.*NMEA feed on tcp 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$feed_err")
  [[ -n $port ]] && break
  sleep 0.1
done
[[ -n $port ]] || fail "the feed did not start: $(cat "$feed_err")"
clients=()
for _ in 1 2 3; do
  (exec 3<>"/dev/tcp/127.0.0.1/$port" && exec cat <&3 >/dev/null) &
  clients+=($!)
done
sleep 1
before=$(cpu_ticks "$feed_pid") start=$(now)
sleep 10
used=$(($(cpu_ticks "$feed_pid") - before)) seconds=$(elapsed "$start")
echo "idle: NMEA feed to 3 clients: $used ticks in $seconds s = $(percent "$used" "$seconds") % CPU"
below "$(percent "$used" "$seconds")" 1 || miss "NMEA feed: $(percent "$used" "$seconds") % CPU"
# SIGTERM, not Ctrl-C: a background job of a script starts with SIGINT ignored.
kill -TERM "$feed_pid" "${clients[@]}" 2>/dev/null || true
wait "$feed_pid" "${clients[@]}" 2>/dev/null || true  # ended by the signal sent
grep -q "the feed ended" "$feed_err" || miss "the feed did not say it ended: $(cat "$feed_err")"
rm -f "$feed_err"

((misses == 0)) || exit 1
echo "PASS idle_cpu"
