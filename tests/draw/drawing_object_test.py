#!/usr/bin/env python3
"""A companion without its drawing object: what does not draw still works.

  drawing_object_test.py path/to/tabrelix-fix path/to/tabrelix-book source-dir

The companions load the renderer (tabrelix-draw.so, from their own folder)
only when a command draws. Here each is copied alone into a temporary
folder, then beside a file of that name that is no shared object, and then
beside the real object:
- `fix LOG` (no plot) gives the same summary and status as in the build tree;
- `fix LOG --plot x.svg` and `book x.pdf` end with status 1 and one message
  that names the missing file and the loader's reason, and leave no file
  (nor a temporary one) behind;
- with the real object beside it, the copy draws the same bytes as the
  build tree's program, and the dynamic loader opens the object, Cairo and
  fontconfig for the plot alone.
"""
import os
import shutil
import subprocess
import sys
import tempfile

FIX, BOOK, SOURCE = (os.path.abspath(arg) for arg in sys.argv[1:4])
LOG = os.path.join(SOURCE, "doc", "examples", "sights.csv")
OBJECT = "tabrelix-draw.so"
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def run(program, *args, cwd):
    return subprocess.run([program, *args], capture_output=True, text=True, cwd=cwd)


def expect_no_drawing(folder, reason):
    """Status 1, the one message naming the object, no file left, for a plot and a book."""
    fix, book = os.path.join(folder, "tabrelix-fix"), os.path.join(folder, "tabrelix-book")
    plain = run(fix, LOG, cwd=folder)
    reference = run(FIX, LOG, cwd=folder)
    check(plain.returncode == 0 and plain.stdout == reference.stdout,
          f"{reason}: fix LOG without a plot changed: {plain.returncode} {plain.stderr!r}")
    before = sorted(os.listdir(folder))
    for program, args, wording in ((fix, [LOG, "--plot", "x.svg"], "cannot draw the plotting sheet"),
                                   (book, ["x.pdf"], "")):
        done = run(program, *args, cwd=folder)
        name = os.path.basename(program)
        message = done.stderr.strip()
        path = os.path.join(folder, OBJECT)
        check(done.returncode == 1, f"{reason}: {name} {args}: status {done.returncode}, not 1")
        check(message.count("\n") == 0 and f"cannot load the drawing library {path}: " in message
              and wording in message,
              f"{reason}: {name} {args}: the message {message!r}")
        check(sorted(os.listdir(folder)) == before,
              f"{reason}: {name} {args} left {sorted(set(os.listdir(folder)) - set(before))}")
    return message


with tempfile.TemporaryDirectory() as folder:
    for program in (FIX, BOOK):
        shutil.copy2(program, folder)
    message = expect_no_drawing(folder, "no object")
    check(message.endswith("No such file or directory"), f"no object: the reason in {message!r}")

    with open(os.path.join(folder, OBJECT), "w") as stand_in:
        stand_in.write("not a shared object\n")
    message = expect_no_drawing(folder, "a file that is no object")
    check(not message.endswith("No such file or directory"),
          f"a file that is no object: the reason in {message!r}")

    shutil.copy2(os.path.join(os.path.dirname(FIX), OBJECT), folder)
    for kind in ("svg", "png"):  # (a PDF holds the second it was made in)
        made = [os.path.join(folder, f"{who}.{kind}") for who in ("copy", "build")]
        for program, path in zip((os.path.join(folder, "tabrelix-fix"), FIX), made):
            done = run(program, LOG, "--plot", path, cwd=folder)
            check(done.returncode == 0, f"with the object: {program} --plot {kind}: {done.stderr!r}")
        check(all(os.path.exists(p) for p in made) and
              open(made[0], "rb").read() == open(made[1], "rb").read(),
              f"with the object: the copy's {kind} is not the build tree's")

    # What the dynamic loader opens for each, as it tells it.
    for args, draws in (([LOG], False), ([LOG, "--plot", "x.png"], True)):
        done = subprocess.run([os.path.join(folder, "tabrelix-fix"), *args], capture_output=True,
                              text=True, cwd=folder, env=dict(os.environ, LD_DEBUG="files"))
        opened = [line for line in done.stderr.splitlines() if "generating link map" in line]
        for name in (OBJECT, "libcairo.so", "libfontconfig.so"):
            check(any(name in line for line in opened) == draws,
                  f"fix {args}: {name} {'not ' if draws else ''}loaded")

for failure in failures:
    print("FAILED:", failure)
print(f"drawing object: {'every case holds' if not failures else f'{len(failures)} failure(s)'}")
sys.exit(1 if failures else 0)
