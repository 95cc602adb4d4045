#!/usr/bin/env python3
"""Every picture of the README is what the command the README gives makes today.

  readme_pictures_test.py path/to/tabrelix source-dir

For each picture `![...](doc/NAME.png)` the README names the command that
made it, in a code span or a command line of its own: one of `tabrelix`
(or `./build/tabrelix`) or `pdftoppm` that writes doc/NAME.png (pdftoppm
writes doc/NAME). That command is run again from the source folder, the
picture written to a scratch folder instead, and the two compared pixel for
pixel (decoded, so that a change of compression alone does not count). The
PDF a pdftoppm command reads is made first by the README's command that
writes it (options in brackets, the synopsis's, left out). A picture with no
command, or one that is not today's, fails and says how to make it again.
"""
import os
import re
import shlex
import subprocess
import sys
import tempfile

TABRELIX, SOURCE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
sys.path.insert(0, os.path.join(SOURCE, "tests", "cli", "fix"))
from readme_example_test import pixels  # noqa: E402  (the PNG decoder, shared)

PROGRAMS = ("tabrelix", "./build/tabrelix", "pdftoppm")


def commands(readme):
    """Every command the README gives: code spans, and lines of code blocks."""
    found = [" ".join(span.split()) for span in re.findall(r"`([^`]+)`", readme)]
    lines, block = [], False
    for line in readme.splitlines():
        if line.startswith("```"):
            block = not block
            continue
        if block or line.startswith("    "):
            lines.append(line.strip())
    joined = []
    for line in lines:
        if joined and joined[-1].endswith("\\"):
            joined[-1] = joined[-1][:-1] + " " + line
        else:
            joined.append(line)
    found += [line[2:] if line.startswith("$ ") else line for line in joined]
    return [c for c in found if c.split(" ", 1)[0] in PROGRAMS]


def words_of(command, replace):
    """The command's words, the options in brackets left out, paths replaced."""
    command = re.sub(r"\s*\[[^\]]*\]", "", command)
    words = shlex.split(command)
    if words[0] in ("tabrelix", "./build/tabrelix"):
        words[0] = TABRELIX
    return [replace.get(w, w) for w in words]


def main():
    readme = open(os.path.join(SOURCE, "README.md"), encoding="utf-8").read()
    pictures = re.findall(r"!\[[^\]]*\]\((doc/[^)]+\.png)\)", readme)
    given = commands(readme)
    faults = []
    with tempfile.TemporaryDirectory() as tmp:
        for picture in pictures:
            stem = picture[:-len(".png")]
            maker = next((c for c in given if picture in c.split() or
                          (c.startswith("pdftoppm") and stem in c.split())), None)
            if not maker:
                faults.append(f"{picture}: the README gives no command that makes it")
                continue
            made = os.path.join(tmp, os.path.basename(picture))
            replace = {picture: made, stem: made[:-len(".png")]}
            words = words_of(maker, replace)
            if words[0] == "pdftoppm":
                pdf = next(w for w in words if w.endswith(".pdf"))
                source = next((c for c in given if c.split()[0] != "pdftoppm" and pdf in c.split()),
                              None)
                if not source:
                    faults.append(f"{picture}: the README gives no command that makes {pdf}")
                    continue
                replace[pdf] = os.path.join(tmp, pdf)
                subprocess.run(words_of(source, replace), cwd=SOURCE, check=True,
                               capture_output=True)
                words = words_of(maker, replace)
            done = subprocess.run(words, cwd=SOURCE, capture_output=True, text=True)
            if done.returncode != 0 or not os.path.exists(made):
                faults.append(f"{picture}: `{maker}` failed: {done.stderr.strip()}")
            elif pixels(os.path.join(SOURCE, picture)) != pixels(made):
                faults.append(f"{picture} is not what `{maker}` makes today: run it again "
                              "in the source folder")
    for f in faults:
        print("FAIL:", f)
    if not pictures:
        print("FAIL: no picture found in the README")
        return 1
    if not faults:
        print(f"the README's {len(pictures)} pictures are what their commands make today")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
