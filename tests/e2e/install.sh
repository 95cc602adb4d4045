#!/usr/bin/env bash
# `cmake --install` puts the program, its manual page (compressed, as Debian
# keeps them) and the bash completion in place, the page formats without a
# warning, and the installed program runs.
#   tests/e2e/install.sh BUILD/tabrelix
set -euo pipefail
build="$(cd "$(dirname "$1")" && pwd)"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/tabrelix" || { echo "no program installed"; exit 1; }
page="$prefix/share/man/man1/tabrelix.1.gz"
test -f "$page" || { echo "no manual page installed"; exit 1; }
test -f "$prefix/share/bash-completion/completions/tabrelix" || { echo "no completion installed"; exit 1; }

# The page formats cleanly (groff warns on stderr about any roff mistake).
warnings="$(gzip -dc "$page" | groff -man -ww -z 2>&1)"
[ -z "$warnings" ] || { echo "manual page warnings:"; echo "$warnings"; exit 1; }
text="$(MANWIDTH=80 man -l "$page" 2>/dev/null | col -b)"
for section in NAME SYNOPSIS DESCRIPTION SCREENS KEYS "PLAIN MODE" "EXIT STATUS"; do
  grep -q "^$section" <<<"$text" || { echo "manual page lacks $section"; exit 1; }
done

# The installed program works in plain mode and ends on choice 6.
out="$(printf '3\n3\n6\n' | "$prefix/bin/tabrelix")"
grep -q 'INTERPOLATION ( ON )' <<<"$out" || { echo "installed program did not run"; exit 1; }
echo "installed to $prefix: program and manual page"
