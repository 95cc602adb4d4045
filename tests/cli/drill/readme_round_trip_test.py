#!/usr/bin/env python3
"""The README's drill round trip is what the program prints now: the sheet,
the second sight's working (its blank working as the drill writes it, then
the student's rows), check's last words on it, and the grade of the three
workings, the first and the third filled in from the key's right working.
    readme_round_trip_test.py BUILD/tabrelix SOURCE_DIR
"""
import os
import re
import subprocess
import sys
import tempfile

TABRELIX, SOURCE = sys.argv[1], sys.argv[2]


def indented(text):
    return "\n".join(("    " + line) if line else "" for line in text.splitlines())


def block_after(readme, command):
    """The README's lines after `$ command`, unindented, up to the next command."""
    start = readme.index("    $ " + command + "\n") + len("    $ " + command + "\n")
    lines = []
    for line in readme[start:].splitlines():
        if line.startswith("    $ ") or (line and not line.startswith("    ")):
            break
        lines.append(line[4:])
    return "\n".join(lines).rstrip("\n") + "\n"


def key_rows(key, n):
    """The key's right working of sight n as a working's rows, from the UT to the intercept."""
    lines = key.splitlines()
    at = next(i for i, line in enumerate(lines) if line.startswith(f"# Sight {n}:"))
    at = next(i for i in range(at, len(lines)) if lines[i].startswith("# The right working"))
    rows = []
    for line in lines[at + 1:]:
        if not line.startswith("#   "):
            break
        rows.append(line[4:])
    return "\n".join(rows) + "\n"


def main():
    with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
        readme = f.read()
    failed = []
    with tempfile.TemporaryDirectory() as work:
        def run(*words):
            return subprocess.run([TABRELIX, *words], capture_output=True, text=True, cwd=work)

        made = run("drill", "--seed", "7", "--key", "key.txt", "--workings", "sight", "sheet.csv")
        if made.returncode != 0:
            print("FAIL: the drill: " + made.stderr)
            return 1
        read = lambda name: open(os.path.join(work, name), encoding="utf-8").read()
        if indented(read("sheet.csv")) not in readme:
            failed.append("the sheet is not the README's:\n" + read("sheet.csv"))
        student = block_after(readme, "cat sight2.txt")
        if not student.startswith(read("sight2.txt")):
            failed.append("the README's working does not start with the blank working:\n" +
                          read("sight2.txt"))
        key = read("key.txt")
        for n in (1, 3):
            with open(os.path.join(work, f"sight{n}.txt"), "a", encoding="utf-8") as f:
                f.write(key_rows(key, n))
        with open(os.path.join(work, "sight2.txt"), "w", encoding="utf-8") as f:
            f.write(student)
        checked = run("check", "sight2.txt")
        last = "\n".join(checked.stdout.splitlines()[-3:]) + "\n"
        if checked.returncode != 1 or indented(last) not in readme:
            failed.append("check of the working is not the README's:\n" + checked.stdout)
        graded = run("drill", "--grade", "key.txt", "sight1.txt", "sight2.txt", "sight3.txt")
        if graded.returncode != 0 or indented(graded.stdout) not in readme:
            failed.append("the grade is not the README's:\n" + graded.stdout + graded.stderr)
    for f in failed:
        print("FAIL: " + f)
    print(f"{4 - len(failed)} passed, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
