#!/usr/bin/env python3
"""The README's example of `tabrelix plan` is what the program gives today.

  readme_example_test.py path/to/tabrelix source-dir

Runs the command the README shows (after its "$ "), checks that the block
under it is the program's output line for line, and that doc/plan-sky.png
holds the same picture as the sky drawn now (pixels compared, as the fix's
README test does). When either has gone stale, run the README's command from
the source folder.
"""
import os
import shlex
import subprocess
import sys
import tempfile

TABRELIX, SOURCE = sys.argv[1], sys.argv[2]
sys.path.insert(0, os.path.join(SOURCE, "tests", "cli", "fix"))
from readme_example_test import pixels  # noqa: E402  (the PNG decoder, shared)

PROMPT = "$ tabrelix plan "


def main():
    readme = open(os.path.join(SOURCE, "README.md"), encoding="utf-8").read().splitlines()
    start = next(i for i, line in enumerate(readme) if line.startswith(PROMPT))
    words = shlex.split(readme[start][len(PROMPT):])
    end = readme.index("```", start)
    block = readme[start + 1:end]
    with tempfile.TemporaryDirectory() as tmp:
        sky = os.path.join(tmp, "sky.png")
        words = [sky if w == "doc/plan-sky.png" else w for w in words]
        run = subprocess.run([TABRELIX, "plan", *words], cwd=SOURCE, capture_output=True,
                             text=True, check=True)
        shown = run.stdout.rstrip("\n").splitlines()
        ok = True
        if block != shown:
            print("README.md: the plan example's output differs from the program's:")
            for i, (a, b) in enumerate(zip(block + [""] * len(shown), shown + [""] * len(block))):
                if a != b:
                    print(f"  line {i + 1}:\n    README:  {a}\n    program: {b}")
            ok = False
        if pixels(os.path.join(SOURCE, "doc", "plan-sky.png")) != pixels(sky):
            print("doc/plan-sky.png is not the sky the program draws now")
            ok = False
    if not ok:
        print("regenerate: run the README's tabrelix plan command in the source folder")
        return 1
    print("the README's plan example and doc/plan-sky.png are current")
    return 0


if __name__ == "__main__":
    sys.exit(main())
