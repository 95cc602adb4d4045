#!/usr/bin/env python3
"""Files made twice from the same inputs are the same, byte for byte.

  reproducible_outputs_test.py path/to/tabrelix source-dir

Every file a companion writes that says when it was made takes that time
from SOURCE_DATE_EPOCH when it is set: the book's PDF, the plotting sheet,
the sky and the deviation curve as PDF (their CreationDate, as pdfinfo reads
it), and the GPX file (its metadata's time). Each is made twice, a second
apart, and must be the same; a SOURCE_DATE_EPOCH that is no time is refused
by a command that writes such a file, and ignored by one that does not.
"""
import os
import subprocess
import sys
import tempfile
import time

TABRELIX, SOURCE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
EPOCH = "1798200000"  # 2026-12-25 12:00:00 UTC
SIGHTS = os.path.join(SOURCE, "doc", "examples", "sights.csv")
COMPASS = os.path.join(SOURCE, "doc", "examples", "compass.csv")
failures = []


def made(words, env_value=EPOCH):
    env = {**os.environ, "SOURCE_DATE_EPOCH": env_value}
    return subprocess.run([TABRELIX, *words], capture_output=True, env=env, timeout=120)


def main():
    with tempfile.TemporaryDirectory() as tmp:
        cases = [
            ("book", lambda f: ["book", f], ".pdf"),
            ("plotting sheet", lambda f: ["fix", SIGHTS, "--plot", f], ".pdf"),
            ("sky", lambda f: ["plan", SIGHTS, "--twilight", "evening", "--sky", f], ".pdf"),
            ("deviation curve", lambda f: ["compass", COMPASS, "--plot", f], ".pdf"),
            ("GPX", lambda f: ["fix", SIGHTS, "--gpx", f], ".gpx"),
        ]
        for name, words, suffix in cases:
            files = []
            for n in (1, 2):
                path = os.path.join(tmp, f"{name.replace(' ', '-')}-{n}{suffix}")
                done = made(words(path))
                if done.returncode != 0:
                    failures.append(f"{name}: status {done.returncode}: {done.stderr.decode()}")
                    break
                files.append(open(path, "rb").read())
                if n == 1:
                    time.sleep(1.1)  # a clock's time would show as another second
            if len(files) < 2:
                continue
            if files[0] != files[1]:
                failures.append(f"{name}: made twice, the files differ")
            if suffix == ".pdf":
                info = subprocess.run(["pdfinfo", "-isodates", os.path.join(tmp, f"{name.replace(' ', '-')}-1.pdf")],
                                      capture_output=True, text=True).stdout
                created = [l.split(None, 1)[1] for l in info.splitlines() if l.startswith("CreationDate:")]
                if created != ["2026-12-25T12:00:00Z"]:
                    failures.append(f"{name}: CreationDate {created}, not SOURCE_DATE_EPOCH's")
            elif b"<time>2026-12-25T12:00:00Z</time>" not in files[0].split(b"</metadata>")[0]:
                failures.append(f"{name}: the metadata's time is not SOURCE_DATE_EPOCH's")
        bad = made(["fix", SIGHTS, "--gpx", os.path.join(tmp, "bad.gpx")], "soon")
        if bad.returncode != 1 or b"SOURCE_DATE_EPOCH 'soon'" not in bad.stderr:
            failures.append(f"a SOURCE_DATE_EPOCH that is no time: status {bad.returncode}, {bad.stderr!r}")
        if os.path.exists(os.path.join(tmp, "bad.gpx")):
            failures.append("a SOURCE_DATE_EPOCH that is no time: the GPX was written")
        quiet = made(["fix", SIGHTS], "soon")
        if quiet.returncode != 0:
            failures.append("a SOURCE_DATE_EPOCH that is no time stops a run that stamps no file")
    for f in failures:
        print("FAIL:", f)
    if not failures:
        print("every stamped file made twice is the same, dated by SOURCE_DATE_EPOCH")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
