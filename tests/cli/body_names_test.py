#!/usr/bin/env python3
"""Every name and common spelling of every body found by a program asked
for that one body alone, as `tabrelix almanac NAME` is: a command of one
body looks its name up without the table a log's many names use, and must
find the same body by every spelling (in capitals, without its blanks and
dots, with a typographic apostrophe).

  body_names_test.py path/to/tabrelix
"""
import csv
import io
import subprocess
import sys

TABRELIX = sys.argv[1]
AT = "--at=2026-12-24T18:30:15Z"
listed = subprocess.run([TABRELIX, "almanac", "--list", "--format=csv"], capture_output=True,
                        text=True, check=True).stdout
failures = []
cases = 0
for row in csv.DictReader(io.StringIO(listed)):
    spellings = [row["body"]] + [a for a in row["aliases"].split("|") if a]
    for spelling in spellings:
        for typed in {spelling, spelling.upper(), spelling.replace(" ", "").replace(".", ""),
                      spelling.replace("'", "\u2019")}:
            cases += 1
            done = subprocess.run([TABRELIX, "almanac", typed, AT, "--format=csv"],
                                  capture_output=True, text=True)
            found = list(csv.DictReader(io.StringIO(done.stdout)))
            if done.returncode != 0 or len(found) != 1 or found[0]["body"] != row["body"]:
                failures.append(f"{typed!r}: {done.returncode} {done.stdout[-80:]!r} {done.stderr!r}")
for f in failures:
    print("FAIL:", f)
print(f"{cases - len(failures)} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
