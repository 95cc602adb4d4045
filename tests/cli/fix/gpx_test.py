#!/usr/bin/env python3
"""The fix's GPX as chart plotters and converters take it.

  gpx_test.py path/to/tabrelix source-dir

The worked example's GPX, written on standard output by `--gpx -`, is held
to the GPX 1.1 structure (tests/data/gpx, by xmllint) and read as a plotter
reads it: each line of position a two-point track named with its body, time,
Zn and intercept (the figures of the README's report), no route to steer,
the fix and both DRs as waypoints with a symbol, a type and a name that
carries their time, the 95 % ellipse a closed track, the file's own time
its time of making. Then it goes through gpsbabel and back, and must come
out with the same marks and lines, none renamed.

Then, as plotters show them, over the example, a ship crossing the date
line and twelve lines at 62°S (tests/data/gpx): every waypoint's symbol is
one of the plotters' common table (through Garmin's database format and
back, gpsbabel keeps it; one it does not know becomes a plain "Waypoint"),
the first six characters of the waypoints' names, all an NMEA plotter keeps,
tell them apart (gpsbabel's NMEA names are those six, unchanged), and no
track steps more than 180° of longitude: a line across the date line is two
pieces that meet on it.
"""
import datetime
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

TABRELIX, SOURCE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
NS = {"g": "http://www.topografix.com/GPX/1/1"}
SCHEMA = os.path.join(SOURCE, "tests/data/gpx/gpx-1.1-structure.xsd")
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def marks(root):
    """The waypoints' names, the tracks' names with their points, and the routes."""
    wpts = [w.findtext("g:name", namespaces=NS) for w in root.findall("g:wpt", NS)]
    trks = []
    for t in root.findall("g:trk", NS):
        points = [(float(p.get("lat")), float(p.get("lon"))) for p in t.iterfind("g:trkseg/g:trkpt", NS)]
        trks.append((t.findtext("g:name", namespaces=NS), points))
    return wpts, trks, root.findall("g:rte", NS)


def segments(root):
    """Each track's name with its segments, each a list of (lat, lon)."""
    return [(t.findtext("g:name", namespaces=NS),
             [[(float(p.get("lat")), float(p.get("lon"))) for p in seg.iterfind("g:trkpt", NS)]
              for seg in t.iterfind("g:trkseg", NS)])
            for t in root.findall("g:trk", NS)]


def as_plotters_show_it(log, tmp, where):
    """The GPX of `log` through gpsbabel's Garmin and NMEA formats, and its tracks."""
    gpx = os.path.join(tmp, "plotter.gpx")
    subprocess.run([TABRELIX, "fix", log, "--gpx", gpx], capture_output=True, check=True)
    root = ET.parse(gpx).getroot()
    names = [w.findtext("g:name", namespaces=NS) for w in root.findall("g:wpt", NS)]
    syms = [w.findtext("g:sym", namespaces=NS) for w in root.findall("g:wpt", NS)]
    check(len({n[:6] for n in names}) == len(names), f"{where}: names alike in six characters {names}")
    gdb, back = os.path.join(tmp, "plotter.gdb"), os.path.join(tmp, "plotter-back.gpx")
    done = subprocess.run(["gpsbabel", "-i", "gpx", "-f", gpx, "-o", "gdb", "-F", gdb], capture_output=True, text=True)
    done2 = subprocess.run(["gpsbabel", "-i", "gdb", "-f", gdb, "-o", "gpx", "-F", back], capture_output=True, text=True)
    check(done.returncode == 0 and done2.returncode == 0, f"{where}: gpsbabel gdb: {done.stderr}{done2.stderr}")
    if done2.returncode == 0:
        # gpsbabel writes GPX 1.0 back: its elements read by their local names.
        again = [w.findtext("{*}sym") for w in ET.parse(back).getroot().findall("{*}wpt")]
        check(again == syms, f"{where}: symbols outside the plotters' table: {syms} came back as {again}")
    nmea = subprocess.run(["gpsbabel", "-i", "gpx", "-f", gpx, "-o", "nmea", "-F", "-"],
                          capture_output=True, text=True)
    wpl = [line.split(",")[5].split("*")[0] for line in nmea.stdout.splitlines() if line.startswith("$GPWPL")]
    check(wpl == [n[:6] for n in names], f"{where}: NMEA names {wpl} for {names}")
    crossed = 0
    for name, pieces in segments(root):
        for piece in pieces:
            for (_, lon_a), (_, lon_b) in zip(piece, piece[1:]):
                check(abs(lon_b - lon_a) <= 180, f"{where}: track '{name}' jumps from {lon_a} to {lon_b}")
        for a, b in zip(pieces, pieces[1:]):
            crossed += 1
            meets = abs(abs(a[-1][1]) - 180) < 1e-6 and abs(abs(b[0][1]) - 180) < 1e-6 and a[-1][0] == b[0][0]
            check(meets, f"{where}: track '{name}' is cut away from the date line: {a[-1]} {b[0]}")
    if "dateline" in where:
        check(crossed >= 2, f"{where}: only {crossed} tracks cut at the date line")


def main():
    with tempfile.TemporaryDirectory() as tmp:
        before = datetime.datetime.now(datetime.timezone.utc).replace(microsecond=0)
        run = subprocess.run([TABRELIX, "fix", os.path.join(SOURCE, "doc/examples/sights.csv"), "--gpx", "-"],
                             cwd=tmp, capture_output=True, check=True)
        check(not os.path.exists(os.path.join(tmp, "-")), "--gpx - wrote a file named '-'")
        gpx = os.path.join(tmp, "fix.gpx")
        open(gpx, "wb").write(run.stdout)
        valid = subprocess.run(["xmllint", "--noout", "--schema", SCHEMA, gpx], capture_output=True, text=True)
        check(valid.returncode == 0, "not valid GPX 1.1: " + valid.stderr)

        root = ET.fromstring(run.stdout)
        wpts, trks, rtes = marks(root)
        check(not rtes, "lines of position written as routes")
        check(wpts == ["FX0526 2026-06-22 05:26:40", "DR0526 2026-06-22 05:26:40",
                       "DR0400 2026-06-22 04:00:00"],
              f"waypoints {wpts}")
        for w in root.findall("g:wpt", NS):
            for field in ("sym", "type", "time"):
                check(w.findtext("g:" + field, namespaces=NS), f"waypoint {w.findtext('g:name', namespaces=NS)}: no {field}")
        fix = root.find("g:wpt", NS)
        check(fix.findtext("g:time", namespaces=NS) == "2026-06-22T05:26:40Z", "the fix's time")
        made = datetime.datetime.fromisoformat(root.findtext("g:metadata/g:time", namespaces=NS).replace("Z", "+00:00"))
        after = datetime.datetime.now(datetime.timezone.utc)
        check(before <= made <= after, f"the file's time {made} is not its time of making")
        lines = [t for t in trks if " Zn " in t[0]]
        # As the README's report has them: Zn to the degree, intercept toward or away.
        check([name for name, _ in lines] == ["Moon 05:13:20 Zn 216 18.0A", "Vega 05:16:45 Zn 065 11.2A",
                                              "Antares 05:19:30 Zn 145 8.2A", "Kochab 05:23:10 Zn 005 10.7T",
                                              "Venus 05:26:40 Zn 280 16.0A"],
              f"lines {[name for name, _ in lines]}")
        check(all(len(points) == 2 for _, points in lines), "a line is not a two-point track")
        ellipse = [t for t in trks if t[0].endswith("95 % ellipse")]
        check(len(ellipse) == 1 and len(ellipse[0][1]) > 36 and ellipse[0][1][0] == ellipse[0][1][-1],
              "the ellipse is not one closed track")

        back = os.path.join(tmp, "back.gpx")
        converted = subprocess.run(["gpsbabel", "-i", "gpx", "-f", gpx, "-o", "gpx", "-F", back],
                                   capture_output=True, text=True)
        check(converted.returncode == 0, "gpsbabel: " + converted.stderr)
        if converted.returncode == 0:
            again = marks(ET.parse(back).getroot())
            check(again[0] == wpts, f"through gpsbabel the waypoints became {again[0]}")
            check([n for n, _ in again[1]] == [n for n, _ in trks], "through gpsbabel the tracks were renamed")
            check([len(p) for _, p in again[1]] == [len(p) for _, p in trks], "through gpsbabel points were lost")
            check(not again[2], "through gpsbabel routes appeared")
        for log in ("doc/examples/sights.csv", "tests/data/gpx/dateline.csv",
                    "tests/data/gpx/drake-twelve.csv"):
            as_plotters_show_it(os.path.join(SOURCE, log), tmp, log)
    for f in failures:
        print("FAIL:", f)
    print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
    return 1 if failures else 0


sys.exit(main())
