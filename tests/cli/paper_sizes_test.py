#!/usr/bin/env python3
"""Every PDF is a sheet of paper, A4 or Letter, and the deviation card is whole.

  paper_sizes_test.py path/to/tabrelix source-dir

The book and the sky upright, the plotting sheet and the deviation card
laid across the paper: --paper a4 and --paper letter give those sizes (as
pdfinfo reads them), and without --paper the locale's paper, as LC_PAPER
(or LC_ALL, LANG) names it, A4 without one. --paper with a picture (SVG,
PNG) is refused. The deviation card's PDF, read back as text, holds the
card for every 15° of compass head as `tabrelix compass --format=json`
gives it, "not swung" where the swing left a head out.
"""
import json
import os
import re
import subprocess
import sys
import tempfile

TABRELIX, SOURCE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
SIGHTS = os.path.join(SOURCE, "doc", "examples", "sights.csv")
COMPASS = os.path.join(SOURCE, "doc", "examples", "compass.csv")
A4, LETTER = (595.3, 841.9), (612.0, 792.0)
failures = []


def run(words, locale=None):
    env = {k: v for k, v in os.environ.items() if k not in ("LC_ALL", "LC_PAPER", "LANG")}
    env.update(locale or {})
    return subprocess.run([TABRELIX, *words], capture_output=True, text=True, env=env, timeout=120)


def page_size(pdf):
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    m = re.search(r"Page size:\s+([\d.]+) x ([\d.]+) pts", info)
    return (round(float(m.group(1)), 1), round(float(m.group(2)), 1)) if m else None


def main():
    with tempfile.TemporaryDirectory() as tmp:
        pdf = os.path.join(tmp, "page.pdf")
        pages = [
            ("book", ["book", pdf], False),
            ("plotting sheet", ["fix", SIGHTS, "--plot", pdf], True),
            ("sky", ["plan", SIGHTS, "--twilight", "evening", "--sky", pdf], False),
            ("deviation card", ["compass", COMPASS, "--plot", pdf], True),
        ]
        for name, words, across in pages:
            for given, locale, paper in (
                    (["--paper", "a4"], {"LC_PAPER": "en_US.UTF-8"}, A4),
                    (["--paper=Letter"], None, LETTER),
                    ([], {"LC_PAPER": "en_US.UTF-8"}, LETTER),
                    ([], {"LANG": "fr_CA.UTF-8"}, LETTER),
                    ([], {"LANG": "en_US.UTF-8", "LC_ALL": "C"}, A4),
                    ([], {"LC_PAPER": "en_GB.UTF-8"}, A4),
                    ([], None, A4)):
                done = run(words + given, locale)
                expected = (paper[1], paper[0]) if across else paper
                got = page_size(pdf) if done.returncode == 0 else None
                if got != expected:
                    failures.append(f"{name} {given} {locale}: page {got}, expected {expected}"
                                    f" (status {done.returncode} {done.stderr.strip()})")
        for name, words in (("plotting sheet", ["fix", SIGHTS, "--plot"]),
                            ("sky", ["plan", SIGHTS, "--twilight", "evening", "--sky"]),
                            ("deviation card", ["compass", COMPASS, "--plot"])):
            done = run(words + [os.path.join(tmp, "picture.png"), "--paper", "letter"])
            if done.returncode != 2 or "--paper is the paper of a PDF" not in done.stderr:
                failures.append(f"{name}: --paper with a PNG: status {done.returncode}, {done.stderr!r}")

        # The card on paper is the card of the report, head by head.
        half = os.path.join(tmp, "half.csv")
        with open(COMPASS, encoding="utf-8") as f:
            lines = f.read().splitlines()
        header = next(i for i, line in enumerate(lines) if line.startswith("body,"))
        with open(half, "w", encoding="utf-8") as f:
            f.write("\n".join(lines[:header + 11]) + "\n")  # the heads 000 to 225 only
        for log in (COMPASS, half):
            card = json.loads(run(["compass", log, "--format=json"]).stdout)["card"]
            done = run(["compass", log, "--plot", pdf])
            text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True,
                                  text=True).stdout if done.returncode == 0 else ""
            rows = dict(re.findall(r"^\s*(\d{3})°\s+(\d+\.\d° [EW]|0\.0°|not swung)", text, re.M))
            for entry in card:
                head = f"{round(entry['headDeg']):03d}"
                dev = entry["deviationDeg"]
                want = "not swung" if dev is None else (
                    "0.0°" if f"{abs(dev):.1f}" == "0.0" else
                    f"{abs(dev):.1f}° {'E' if dev > 0 else 'W'}")
                if rows.get(head) != want:
                    failures.append(f"{os.path.basename(log)}: the card's {head}° reads "
                                    f"{rows.get(head)!r}, the report's {want!r}")
            if len(card) != 24 or len(rows) != 24:
                failures.append(f"{os.path.basename(log)}: {len(rows)} heads on the card, expected 24")
            for words in ("variation 17.0° W", "Swung 2026-06-21"):
                if words not in text:
                    failures.append(f"{os.path.basename(log)}: the card does not say '{words}'")
    for f in failures:
        print("FAIL:", f)
    if not failures:
        print("every PDF on A4 or Letter as asked or as the locale says; the card whole")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
