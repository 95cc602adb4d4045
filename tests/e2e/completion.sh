#!/usr/bin/env bash
# The bash completion in a real interactive bash (readline, in tmux), where
# the shell's own quoting and word breaks apply: a file name with a blank is
# escaped, a directory gets its slash, --option=value completes the value
# (a format, a file), and inside an opened quote a body name is completed
# without backslashes, so that the line runs as it reads.
#   tests/e2e/completion.sh BUILD/tabrelix
source "$(dirname "$0")/lib/tmux_session.bash"
script="$(cd "$(dirname "$0")/../.." && pwd)/completion/tabrelix.bash"

# `tabrelix` on the PATH is the program under test.
mkdir -p "$E2E_DIR/bin" "$E2E_DIR/old logs"
printf '#!/bin/sh\nexec "%s" "$@"\n' "$E2E_PROGRAM" >"$E2E_DIR/bin/tabrelix"
chmod +x "$E2E_DIR/bin/tabrelix"
: >"$E2E_DIR/sight log.csv"

start_session 100 20 bash --norc --noprofile -i
wait_until "the shell prompt" row_is 1 '$'
keys "cd '$E2E_DIR' && PATH='$E2E_DIR/bin':\$PATH && source '$script' && clear" Enter
wait_until "a clear screen" row_is 1 '$'

# The line reads `$ WANT` once TYPED and Tab are pressed.
completes() {
  local typed=$1 want=$2
  keys -l "$typed"
  keys Tab
  wait_until "'$typed<Tab>' to read '$want'" row_is 1 "\$ $want"
  keys C-u C-l
  wait_until "a clear screen" row_is 1 '$'
}

completes "tabrelix fix si" 'tabrelix fix sight\ log.csv'
completes "tabrelix fix ol" 'tabrelix fix old\ logs/'
completes 'tabrelix fix "sight ' 'tabrelix fix "sight log.csv"'
completes "tabrelix almanac --format=c" "tabrelix almanac --format=csv"
completes "tabrelix fix --format=j" "tabrelix fix --format=json"
completes "tabrelix fix --gpx=ol" 'tabrelix fix --gpx=old\ logs/'
completes "tabrelix fix --plot ol" 'tabrelix fix --plot old\ logs/'
completes "tabrelix book --paper=l" "tabrelix book --paper=letter"
completes 'tabrelix almanac "Al ' "tabrelix almanac \"Al Na'ir\""
completes "tabrelix almanac 'Al " "tabrelix almanac 'Al Na'\\''ir'"
completes "tabrelix almanac Al\\ " "tabrelix almanac Al\\ Na\\'ir"

# Each completed body name is one the program takes.
keys -l "tabrelix almanac \"Al "
keys Tab
wait_until "the quoted name" row_is 1 "\$ tabrelix almanac \"Al Na'ir\""
keys -l " --at=2026-06-21T00:00:00Z >out.txt 2>&1; echo status \$?"
keys Enter
wait_text "status 0"
grep -q "Al Na'ir" "$E2E_DIR/out.txt" || fail "the completed name was not taken: $(cat "$E2E_DIR/out.txt")"
echo "completion in bash: file names, directories, --option=value, quoted body names"
