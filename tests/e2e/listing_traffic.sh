#!/usr/bin/env bash
# What a Table I page costs on a real terminal: the bytes the program sends
# while it lists the page for t = 45 (heading, 66 scrolling rows, footer and
# the Enter prompt) stay within 1.2 times the characters the page shows,
# because the band of rows is the terminal's scroll region for the whole
# listing and scrolls with a line feed, and is given back as the whole screen
# once the listing is left. Then Esc, pressed during a listing, stops it
# within a pause or two (the terminal's Esc needs no second's wait to be told
# from a key), with the rows listed so far in place.
source "$(dirname "$0")/lib/tmux_session.bash"
E2E_TIMEOUT=30  # a whole page takes a little over 13 s at the program's pace

start_program 80 30
wait_row 13 "ENTER CHOICE  [ 1 ] ?"
keys 1 Enter
wait_row 9 "ENTER CHOICE  [ 1 ] ?"
keys 1 Enter
wait_row 2 "ENTER t ANGLE (0-360 DEG)?"

tm pipe-pane -t t "cat >'$E2E_DIR/sent'; : >'$E2E_DIR/sent.done'"
keys 45 Enter
wait_row 27 "PRESS ENTER TO CONTINUE ?"
# The cursor after the prompt: the last bytes of the page have reached tmux.
cursor_is() { [[ "$(cursor_at)" == "$1" ]]; }
wait_until "the cursor after the prompt" cursor_is "26 26"
tm pipe-pane -t t  # stops the copy; cat writes the rest and ends
wait_until "the copy to be written whole" test -e "$E2E_DIR/sent.done"
sent=$(wc -c <"$E2E_DIR/sent")

# The characters shown: the heading rows, every table row as wide as the
# last ones on the screen, the footer and the prompt (with the answer's echo).
row_length() { local text; text=$(row "$1"); echo "${#text}"; }
shown=$(($(row_length 1) + $(row_length 2) + $(row_length 3) + 66 * $(row_length 26) + $(row_length 27) + $(row_length 28) + 3))
ratio=$(awk -v s="$sent" -v c="$shown" 'BEGIN { printf "%.2f", s / c }')
echo "Table I page: $sent bytes sent for $shown characters shown (${ratio}x)"
((sent * 5 <= shown * 6)) || fail "the page sent $sent bytes for $shown characters shown"

# Esc during a second listing: the prompt follows within about a second.
keys Enter
wait_row 9 "ENTER CHOICE  [ 1 ] ?"
keys 1 Enter
wait_row 2 "ENTER t ANGLE (0-360 DEG)?"
keys 30 Enter
wait_until "the listing to scroll" screen_has " 26 "
start=$(date +%s%N)
keys Escape
wait_until "the listing to stop" screen_has "PRESS ENTER TO CONTINUE ?"
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
echo "Esc stopped the listing after $elapsed_ms ms"
((elapsed_ms < 1000)) || fail "Esc took $elapsed_ms ms to stop the listing"
screen_has " 65 " && fail "Esc did not stop the listing"
# The screen right after Esc: the heading, the band of rows as listed so
# far (each latitude one more than the row above), the prompt below them and
# the footer.
expect_rows 1 "    t = 30°, 330°" \
  "  L     b            A        C      Z'       L" \
  "  °     °  '                         °        °"
expect_rows 27 "PRESS ENTER TO CONTINUE ?" "    t = 150°, 210°"
first=$(row 4 | awk '{print $1}')
for r in $(seq 5 26); do
  [[ "$(row "$r" | awk '{print $1, $NF}')" == "$((first + r - 4)) $((first + r - 4))" ]] ||
    fail "after Esc: row $r is not latitude $((first + r - 4)): $(row "$r")"
done

keys Enter
wait_row 9 "ENTER CHOICE  [ 1 ] ?"
expect_whole_screen_scrolls "back at the menu"
keys 6 Enter
wait_row 9 "ENTER CHOICE  [ 1 ] ?"
keys 6 Enter
expect_exit_status 0
echo "PASS listing_traffic"
