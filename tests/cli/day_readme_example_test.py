#!/usr/bin/env python3
"""The README's examples of `tabrelix noon`, `compass` and `form` are what
the program prints now, word for word.
    day_readme_example_test.py BUILD/tabrelix SOURCE_DIR
"""
import os
import subprocess
import sys

TABRELIX, SOURCE = sys.argv[1], sys.argv[2]
EXAMPLES = [
    ["noon", "--dr", "40 00 N,30 00 W", "--dr-time", "2026-03-20 10:00", "--course", "180",
     "--speed", "20", "--eye", "15", "--ie", "1.2 on"],
    ["compass", "--dr", "41 20 N,65 30 W", "--at", "2026-06-21T13:10:00Z", "--bearing", "118.5",
     "--variation", "14.5W", "--head", "090"],
    ["compass", "doc/examples/compass.csv"],
    ["form", "Sun", "--at", "2026-06-22 20:00:00", "--hs", "67 44.6", "--dr",
     "36 09.0 N,140 04.6 W", "--eye", "3.2", "--ie", "1.4 on", "--temp", "18", "--pressure", "1004"],
]


def main():
    with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
        readme = f.read()
    failed = 0
    for words in EXAMPLES:
        done = subprocess.run([TABRELIX, *words], capture_output=True, text=True, cwd=SOURCE)
        shown = "\n".join(("    " + line) if line else "" for line in done.stdout.splitlines())
        if done.returncode != 0 or shown not in readme:
            print("FAIL: the README's example of 'tabrelix " + " ".join(words) +
                  "' is not what it prints now:\n" + done.stdout + done.stderr)
            failed += 1
    print(f"{len(EXAMPLES) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
