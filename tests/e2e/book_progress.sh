#!/usr/bin/env bash
# The book written from a terminal: a progress bar on standard error that
# ends full on its own line, and the PDF in place with every page.
source "$(dirname "$0")/lib/tmux_session.bash"

start_shell
keys "'$E2E_PROGRAM' book book.pdf; echo status=\$?" Enter
wait_row_matching "status=0"
bar="tabrelix book: [$(printf '#%.0s' {1..40})] 275/275 pages"
screen_has "$bar" || fail "no full progress bar \"$bar\""
pages=$(pdfinfo book.pdf | sed -n 's/^Pages: *//p')
[[ "$pages" == 275 ]] || fail "book.pdf has $pages pages"
echo "PASS book_progress"
