#!/usr/bin/env python3
"""The README's example of `tabrelix fix` is what the program gives today.

  readme_example_test.py path/to/tabrelix source-dir

Runs the command on doc/examples/sights.csv from the source folder, as the
README shows it, and checks that the README's output block is the program's
output line for line, that doc/fix-sheet.png holds the same picture as
the sheet drawn now (pixels compared, decoded here with zlib alone, so a
change of compression alone does not count), and that the manual page's
example prints the log as it is and the fix the program gives. When any
has gone stale:

  ./build/tabrelix fix doc/examples/sights.csv --plot doc/fix-sheet.png
"""
import os
import re
import struct
import subprocess
import sys
import tempfile
import zlib

TABRELIX, SOURCE = sys.argv[1], sys.argv[2]
MAN_FIX = re.compile(r"gives the fix (\S+) (\S+) at (\S+) UTC with a 95\\ %\n"
                     r"ellipse of (\S+) by (\S+) NM")


def man_page_faults(summary):
    """Where the manual page's example differs from the log and the fix of today."""
    man = open(os.path.join(SOURCE, "doc", "tabrelix.1"), encoding="utf-8").read()
    log = open(os.path.join(SOURCE, "doc", "examples", "sights.csv"), encoding="utf-8").read()
    faults = []
    example = man.split(".SS Example\nThe log\n", 1)[-1]
    shown_log = example.split(".ft CR\n", 1)[-1].split(".ft\n.fi", 1)[0]
    if shown_log != log:
        faults.append("doc/tabrelix.1: the example log is not doc/examples/sights.csv")
    given = MAN_FIX.search(example)
    fix = re.search(r"^Fix at (\S+) UTC \S+: (\S+) (\S+)$", summary, re.M)
    ellipse = re.search(r"error ellipse: (\S+) by (\S+) NM", summary)
    if not given or not fix or not ellipse:
        faults.append("doc/tabrelix.1: no fix in the example, or none from the program")
    else:
        unescape = lambda t: t.replace("\\(de", "°").replace("\\(aq", "'")
        man_figures = [unescape(given.group(i)) for i in (1, 2, 3, 4, 5)]
        program = [fix.group(2), fix.group(3), fix.group(1), ellipse.group(1), ellipse.group(2)]
        if man_figures != program:
            faults.append(f"doc/tabrelix.1: the example's fix {man_figures}, the program's {program}")
    return faults


def pixels(path):
    """The width, height and unfiltered scanlines of an 8-bit, non-interlaced PNG."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path + " is not a PNG"
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and interlace == 0, path + ": only 8-bit, non-interlaced PNGs are compared"
    channels = {0: 1, 2: 3, 4: 2, 6: 4}[colour]
    stride, raw = width * channels, zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up, corner = previous[x], previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, colour, rows


def main():
    with tempfile.TemporaryDirectory() as tmp:
        sheet = os.path.join(tmp, "sheet.png")
        run = subprocess.run([TABRELIX, "fix", "doc/examples/sights.csv", "--plot", sheet], cwd=SOURCE,
                             capture_output=True, text=True, check=True)
        readme = open(os.path.join(SOURCE, "README.md"), encoding="utf-8").read().splitlines()
        start = readme.index("    Sight log doc/examples/sights.csv")
        block = []
        for line in readme[start:]:
            if line and not line.startswith("    "):
                break
            block.append(line[4:])
        while block and not block[-1]:
            block.pop()
        shown = run.stdout.rstrip("\n").splitlines()
        ok = True
        if block != shown:
            print("README.md: the example's output differs from the program's:")
            for i, (a, b) in enumerate(zip(block + [""] * len(shown), shown + [""] * len(block))):
                if a != b:
                    print(f"  line {i + 1}:\n    README:  {a}\n    program: {b}")
            ok = False
        if pixels(os.path.join(SOURCE, "doc", "fix-sheet.png")) != pixels(sheet):
            print("doc/fix-sheet.png is not the sheet the program draws now")
            ok = False
        for fault in man_page_faults(run.stdout):
            print(fault)
            ok = False
        if not ok:
            print("regenerate: ./build/tabrelix fix doc/examples/sights.csv --plot doc/fix-sheet.png")
            return 1
    print("the README's example, doc/fix-sheet.png and the manual page's example are current")
    return 0


if __name__ == "__main__":
    sys.exit(main())
