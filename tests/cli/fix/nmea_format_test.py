#!/usr/bin/env python3
"""The fix as NMEA 0183 sentences (`tabrelix fix --format=nmea`), read as a
chart plotter's readers read them.

  nmea_format_test.py path/to/tabrelix source-dir

The worked example's sentences are read by a reader written here from the
format (checksums, fields), then served once a second, as a receiver
repeats them, to a real gpsd, whose TPV must be the fix (to 0.0001'), at
the fix's time (to the second), with gpsd's status for dead reckoning and
the log's speed and course; the same sentences with their checksums
spoilt give no position at all. The Signal K project's parser reads them
too, and must see an estimated position, not a GNSS fix. A log with one
line gives no fix and no sentence. The README shows the sentences and the
TPV gpsd makes of them: both must be what the program and gpsd give now.
"""
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from nmea_clients import (Gpsd, SentenceServer, arc_minutes_apart, degrees, sentences,  # noqa: E402
                          signalk_read, signalk_values)

TABRELIX, SOURCE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
LOG = os.path.join(SOURCE, "doc/examples/sights.csv")
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def fix(*args, log=LOG, stdin=None):
    """The run, its standard output as it was written (CR LF kept)."""
    done = subprocess.run([TABRELIX, "fix", log, *args], capture_output=True,
                          input=stdin.encode() if stdin else None, timeout=120)
    return subprocess.CompletedProcess(done.args, done.returncode, done.stdout.decode(),
                                       done.stderr.decode())


worked = json.loads(fix("--format=json").stdout)["fix"]
position, dr = worked["position"], worked["drAtFixTime"]
fix_time = worked["timeUtc"]  # 2026-06-22T05:26:40Z
hhmmss = fix_time[11:13] + fix_time[14:16] + fix_time[17:19]
ddmmyy = fix_time[8:10] + fix_time[5:7] + fix_time[2:4]

done = fix("--format=nmea")
check(done.returncode == 0 and done.stderr == "", "--format=nmea: %d %s" % (done.returncode,
                                                                          done.stderr))
text = done.stdout
read = sentences(text)
addresses = [a for a, _ in read]
check(addresses == ["INGGA", "INRMC", "INGLL", "INTLL", "INWPL", "INWPL", "INTXT"],
      "the sentences: %s" % addresses)
fields = dict(read[:4])


def near(lat_fields, lon_fields, to, what):
    lat, lon = degrees(*lat_fields), degrees(*lon_fields)
    check(arc_minutes_apart(lat, to["latDeg"]) <= 0.0001 and
          arc_minutes_apart(lon, to["lonDeg"]) * 1 <= 0.0001,
          "%s: %f %f, not %s" % (what, lat, lon, to))


gga, rmc, gll, tll = fields["INGGA"], fields["INRMC"], fields["INGLL"], fields["INTLL"]
near(gga[1:3], gga[3:5], position, "GGA")
check(gga[0] == hhmmss + ".00" and gga[5] == "6" and gga[6] == "00",
      "GGA: time, quality 6 (estimated), no satellites: %s" % gga)
near(rmc[2:4], rmc[4:6], position, "RMC")
check(rmc[0] == hhmmss + ".00" and rmc[1] == "A" and rmc[8] == ddmmyy and rmc[11:13] == ["E", "C"],
      "RMC: time, status A, date, mode E, caution: %s" % rmc)
check(rmc[6:8] == ["12.0", "245.0"], "RMC: the log's speed and course: %s" % rmc[6:8])
near(gll[0:2], gll[2:4], position, "GLL")
check(gll[4:7] == [hhmmss + ".00", "A", "E"], "GLL: time, status A, mode E: %s" % gll)
near(tll[1:3], tll[3:5], position, "TLL")
check(tll[0] == "01" and tll[5] == "CELFIX " + hhmmss[:4] and tll[6:8] == [hhmmss + ".00", "T"],
      "TLL: target 01 named by the fix's time, tracking: %s" % tll)
(_, fix_wpl), (_, dr_wpl), (_, txt) = read[4], read[5], read[6]
near(fix_wpl[0:2], fix_wpl[2:4], position, "WPL of the fix")
near(dr_wpl[0:2], dr_wpl[2:4], dr, "WPL of the DR")
check(fix_wpl[4] == "CELFIX " + hhmmss[:4] and dr_wpl[4] == "DR " + hhmmss[:4],
      "the waypoints' names: %s %s" % (fix_wpl[4], dr_wpl[4]))
check(txt[3].startswith("CELESTIAL FIX %sZ 95 PCT " % hhmmss[:4]), "TXT: %s" % txt)

for choice, wanted in (("own", ["INGGA", "INRMC", "INGLL", "INTXT"]), ("target", ["INTLL", "INTXT"])):
    got = [a for a, _ in sentences(fix("--format=nmea", "--as", choice).stdout)]
    check(got == wanted, "--as %s: %s" % (choice, got))

# gpsd, given the sentences as a receiver repeats them.
server = SentenceServer(text)
gpsd = Gpsd(server.port)
try:
    tpvs = [t for t in gpsd.tpvs(20, enough=3) if "lat" in t]
finally:
    gpsd.end()
    server.end()
check(tpvs, "gpsd gave no position")
readme = open(os.path.join(SOURCE, "README.md"), encoding="utf-8").read()
shown = readme.split("    ./build/tabrelix fix doc/examples/sights.csv --format=nmea\n", 1)[-1]
shown_sentences = shown.split("\n\n", 1)[0]
check(shown_sentences == "\n".join("    " + line for line in text.split("\r\n")[:-1]),
      "README.md: the example's sentences are not the program's:\n" + text)
shown_tpv = json.loads("{" + shown.split("\n    {", 1)[-1].split("\n", 1)[0])
# gpsd's reports of one cycle and the next may differ in a field it works
# out between cycles; the README's must be one of those it gave.
given = [dict(t, device=None) for t in tpvs]
check(dict(shown_tpv, device=None) in given, "README.md: the TPV is not gpsd's of today: %s"
      % json.dumps(tpvs))
for tpv in tpvs[-1:]:
    check(tpv.get("status") == 5, "gpsd's status %s, not 5 (dead reckoning)" % tpv.get("status"))
    check(arc_minutes_apart(tpv["lat"], position["latDeg"]) <= 0.0001 and
          arc_minutes_apart(tpv["lon"], position["lonDeg"]) <= 0.0001,
          "gpsd's position %s %s, not the fix %s" % (tpv["lat"], tpv["lon"], position))
    check(tpv.get("time", "")[:19] == fix_time[:19], "gpsd's time %s, not %s" % (tpv.get("time"),
                                                                               fix_time))
    check(abs(tpv.get("speed", 0) - 12 * 1852 / 3600) < 0.01, "gpsd's speed %s m/s, not 12 kn"
          % tpv.get("speed"))
    check(abs(tpv.get("track", 0) - 245) < 0.01, "gpsd's track %s, not 245" % tpv.get("track"))

# The same sentences, each with its checksum spoilt: gpsd takes none.
spoilt = "".join(line[:-2] + ("00" if line[-2:] != "00" else "11") + "\r\n"
                 for line in text.split("\r\n")[:-1])
server = SentenceServer(spoilt)
gpsd = Gpsd(server.port)
try:
    tpvs = gpsd.tpvs(5)
finally:
    gpsd.end()
    server.end()
check(not [t for t in tpvs if "lat" in t], "gpsd took a position from a wrong checksum: %s" % tpvs)

# The Signal K parser: an estimated position, not a GNSS fix.
deltas = signalk_read(text)
gga_sk, rmc_sk, gll_sk = (signalk_values(d) for d in deltas[:3])
check(gga_sk.get("navigation.gnss.methodQuality") == "Estimated (DR) mode" and
      gga_sk.get("navigation.gnss.satellites") == 0,
      "Signal K's GGA: %s" % gga_sk)
for name, values in (("GGA", gga_sk), ("RMC", rmc_sk), ("GLL", gll_sk)):
    p = values.get("navigation.position") or {}
    check(arc_minutes_apart(p.get("latitude", 999), position["latDeg"]) <= 0.0001 and
          arc_minutes_apart(p.get("longitude", 999), position["lonDeg"]) <= 0.0001,
          "Signal K's %s position %s" % (name, p))
check(abs(rmc_sk.get("navigation.speedOverGround", 0) - 12 * 1852 / 3600) < 0.001,
      "Signal K's speed %s" % rmc_sk.get("navigation.speedOverGround"))
check(rmc_sk.get("navigation.datetime", "")[:19] == fix_time[:19],
      "Signal K's time %s" % rmc_sk.get("navigation.datetime"))

# One line gives no fix: no sentence, and the reason.
with open(LOG) as f:
    one_line = "".join(l for l in f if not l.startswith(("Vega", "Antares", "Kochab", "Venus")))
done = fix("--format=nmea", log="-", stdin=one_line)
check(done.returncode == 0 and done.stdout == "" and "no fix to send" in done.stderr,
      "one line: %d %r %r" % (done.returncode, done.stdout, done.stderr))

for f in failures:
    print("FAIL:", f)
print("nmea --format: %d failures" % len(failures))
sys.exit(1 if failures else 0)
