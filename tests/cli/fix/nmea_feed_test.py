#!/usr/bin/env python3
"""The fix's NMEA feed (`tabrelix fix --nmea-feed DEST`) as plotters take it.

  nmea_feed_test.py path/to/tabrelix source-dir

A fix of a few minutes ago is made from sights whose Hs `tabrelix plan`
presets at a known place (stars all taken at one instant). Its feed on a
TCP port on 127.0.0.1 is read by three clients at once: a real gpsd (its
TPVs each the DR at its own whole second, worked apart here along the rhumb
line from the fix, to 0.0001', gpsd's status dead reckoning, the log's
speed) and two plain readers, one of which goes away without ending the
feed; each second comes once, on the whole second; Ctrl-C ends the feed by
that signal, saying so, with almost no CPU spent. Then the target alone
(`--as target`, the default) over UDP, a fix of months ago said stale in
every sentence on standard output, and the faults of a destination.
"""
import datetime
import json
import math
import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from nmea_clients import (Gpsd, Process, arc_minutes_apart, degrees, sentences,  # noqa: E402
                          signalk_read, signalk_values)

TABRELIX, SOURCE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
PLANETS = {"Sun", "Moon", "Venus", "Mars", "Jupiter", "Saturn"}
COURSE, SPEED = 245.0, 12.0
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def run(*args, stdin=None):
    done = subprocess.run([TABRELIX, *args], capture_output=True, timeout=120,
                          input=stdin.encode() if stdin else None)
    return subprocess.CompletedProcess(done.args, done.returncode, done.stdout.decode(),
                                       done.stderr.decode())


def rhumb(lat, lon, course, nm):
    """The rhumb line worked apart (Mercator sailing on the sphere)."""
    r = math.pi / 180
    lat2 = lat + nm * math.cos(course * r) / 60
    if abs(math.cos(course * r)) < 1e-12:
        dlon = nm * math.sin(course * r) / 60 / math.cos(lat * r)
    else:
        parts = math.asinh(math.tan(lat2 * r)) - math.asinh(math.tan(lat * r))
        dlon = math.tan(course * r) * parts / r
    return lat2, (lon + dlon + 540) % 360 - 180


def fresh_log(at):
    """A log of four stars taken at `at` from 36°10'N 140°30'W, by plan's preset Hs."""
    stamp = at.strftime("%Y-%m-%dT%H:%M:%SZ")
    plan = json.loads(run("plan", "--dr", "36 10.0 N,140 30.0 W", "--at", stamp, "--all",
                          "--format=json").stdout)
    stars = [b for b in plan["bodies"] if b["body"] not in PLANETS and 20 < b["hcDeg"] < 70]
    chosen = []
    for wanted in (45, 135, 225, 315):
        best = min(stars, key=lambda b: abs((b["znDeg"] - wanted + 180) % 360 - 180))
        if best not in chosen:
            chosen.append(best)
    rows = "".join("%s,%s,%.6f,\n" % (b["body"], at.strftime("%Y-%m-%d %H:%M:%S"),
                                     b["presetHsDeg"]) for b in chosen)
    return ("dr_lat,36 13.0 N\ndr_lon,140 27.0 W\ndr_time,%s\ncourse_deg,%g\nspeed_kn,%g\n"
            "eye_m,0\nie_min,0\ntemp_c,10\npressure_hpa,1010\n\nbody,time_utc,hs,limb\n"
            % (at.strftime("%Y-%m-%d %H:%M:%S"), COURSE, SPEED)) + rows


class Feed:
    """`tabrelix fix LOG --nmea-feed DEST ...` running, its standard error read as it comes."""

    def __init__(self, log, *args):
        # Ctrl-C reaches it even when this test was started with SIGINT
        # ignored (a background job of a script), which it would inherit.
        self.process = Process([TABRELIX, "fix", log, "--nmea-feed", *args],
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
        self.err = []
        self.started = threading.Event()
        threading.Thread(target=self._read_err, daemon=True).start()
        self.ticks_at_start = None

    def _read_err(self):
        for line in self.process.proc.stderr:
            self.err.append(line.decode())
            if "NMEA feed on" in self.err[-1]:
                self.started.set()
        self.started.set()

    def port(self):
        assert self.started.wait(60), "the feed did not start"
        found = [re.search(r"NMEA feed on tcp 127\.0\.0\.1:(\d+)", l) for l in self.err]
        found = [m for m in found if m]
        assert found, "no port said: %s" % self.err
        return int(found[0].group(1))

    def cpu_ticks(self):
        with open("/proc/%d/stat" % self.process.proc.pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])

    def interrupt(self):
        """Ctrl-C: the feed's status and its standard error."""
        code = self.process.end(signal.SIGINT)
        time.sleep(0.1)
        return code, "".join(self.err)


class Reader:
    """A plain TCP client of the feed: each block of sentences with the time it came."""

    def __init__(self, port):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=5)
        self.received = []  # (clock time, text)
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        try:
            while True:
                data = self.sock.recv(4096)
                if not data:
                    return
                self.received.append((time.time(), data.decode("ascii")))
        except OSError:
            return

    def close(self):
        try:
            self.sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.sock.close()
        self.thread.join(5)

    def text(self):
        return "".join(t for _, t in self.received)


with tempfile.TemporaryDirectory() as tmp:
    now = datetime.datetime.now(datetime.timezone.utc).replace(microsecond=0)
    log = os.path.join(tmp, "fresh.csv")
    with open(log, "w") as f:
        f.write(fresh_log(now - datetime.timedelta(minutes=3)))
    worked = json.loads(run("fix", log, "--format=json").stdout)["fix"]
    check(worked["outcome"] == "fix", "the fresh log gives no fix: %s" % worked)
    fix_lat, fix_lon = worked["position"]["latDeg"], worked["position"]["lonDeg"]
    fix_time = datetime.datetime.strptime(worked["timeUtc"], "%Y-%m-%dT%H:%M:%SZ").replace(
        tzinfo=datetime.timezone.utc)

    def dr_at(stamp):
        age = (datetime.datetime.strptime(stamp[:19], "%Y-%m-%dT%H:%M:%S").replace(
            tzinfo=datetime.timezone.utc) - fix_time).total_seconds()
        return rhumb(fix_lat, fix_lon, COURSE, SPEED * age / 3600)

    # Three clients at once: gpsd and two plain readers, one of which goes away.
    feed = Feed(log, "tcp:127.0.0.1:0", "--as", "own")
    port = feed.port()
    ticks, wall = feed.cpu_ticks(), time.time()
    gpsd = Gpsd(port)
    staying, leaving = Reader(port), Reader(port)
    try:
        time.sleep(2.5)
        leaving.close()
        tpvs = [t for t in gpsd.tpvs(20, enough=4) if "lat" in t]
        time.sleep(1.0)
    finally:
        gpsd.end()
    used = (feed.cpu_ticks() - ticks) / os.sysconf("SC_CLK_TCK") / (time.time() - wall)
    code, err = feed.interrupt()
    staying.close()

    check(len(tpvs) >= 3, "gpsd gave %d positions" % len(tpvs))
    for tpv in tpvs:
        lat, lon = dr_at(tpv["time"])
        check(tpv["time"].endswith(":%s.000Z" % tpv["time"][17:19]), "not a whole second: %s" % tpv)
        check(arc_minutes_apart(tpv["lat"], lat) <= 0.0001 and
              arc_minutes_apart(tpv["lon"], lon) <= 0.0001,
              "gpsd's %s %s at %s, the DR worked apart %s %s" % (tpv["lat"], tpv["lon"],
                                                                   tpv["time"], lat, lon))
        check(tpv.get("status") == 5, "gpsd's status %s, not dead reckoning" % tpv.get("status"))
        check(abs(tpv.get("speed", 0) - SPEED * 1852 / 3600) < 0.01, "speed %s" % tpv.get("speed"))
    # The reader that stayed got every second once, on the whole second, after the other left.
    blocks = staying.received
    rmc_times = [f[0] for a, f in sentences(staying.text()) if a == "INRMC"]
    check(len(rmc_times) >= 5 and len(set(rmc_times)) == len(rmc_times),
          "the staying reader's seconds: %s" % rmc_times)
    print("feed to 3 clients: %d TPVs from gpsd, %d seconds read, CPU %.2f %%, "
          "latest %.1f ms after the whole second" % (len(tpvs), len(rmc_times), 100 * used,
                                                     1000 * max((t % 1 for t, _ in blocks),
                                                                default=0)))
    late = [round(t % 1, 3) for t, _ in blocks if 0.5 < t % 1]
    check(not late, "seconds sent later than 0.5 s after the whole second (a loaded machine may be late, never this late): %s" % late)
    check(any(t > wall + 3 for t, _ in blocks), "the feed stopped when a client went away")
    check("went away" in err, "the client gone is not said: %s" % err)
    check(used < 0.05, "the feed used %.1f %% CPU" % (100 * used))
    check(code == -signal.SIGINT and "the feed ended after" in err,
          "Ctrl-C: status %s, %s" % (code, err))
    deltas = [signalk_values(d) for d in signalk_read(staying.text())]
    check(any(d.get("navigation.gnss.methodQuality") == "Estimated (DR) mode" for d in deltas),
          "Signal K sees no estimated position in the feed")

    # The target alone (the default) as UDP datagrams.
    udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    udp.bind(("127.0.0.1", 0))
    udp.settimeout(5)
    feed = Feed(log, "udp:127.0.0.1:%d" % udp.getsockname()[1])
    try:
        grams = [udp.recv(4096).decode("ascii") for _ in range(2)]
    except socket.timeout:
        grams = []
    code, err = feed.interrupt()
    udp.close()
    check(len(grams) == 2, "UDP: %d datagrams" % len(grams))
    for gram in grams:
        read = sentences(gram)
        check([a for a, _ in read] == ["INTLL", "INTXT"], "UDP: %s" % gram)
        tll = read[0][1]
        lat, lon = degrees(*tll[1:3]), degrees(*tll[3:5])
        stamp = "%sT%s:%s:%s" % (now.strftime("%Y-%m-%d"), tll[6][0:2], tll[6][2:4], tll[6][4:6])
        want = dr_at(stamp)
        check(tll[5].startswith("CELFIX ") and tll[7] == "T" and
              arc_minutes_apart(lat, want[0]) <= 0.0001 and
              arc_minutes_apart(lon, want[1]) <= 0.0001, "UDP TLL: %s, DR %s" % (tll, want))
        check(read[1][1][3].startswith("DR 0 H 0"), "UDP TXT: %s" % read[1][1])

    # A fix of months ago: stale from the first second, in every sentence and on standard error.
    feed = Feed(os.path.join(SOURCE, "doc/examples/sights.csv"), "-", "--as", "own")
    assert feed.started.wait(60)
    first = feed.process.proc.stdout.read1(4096).decode("ascii")
    code, err = feed.interrupt()
    read = dict(sentences(first))
    check(read["INRMC"][1] == "V" and read["INGLL"][5] == "V" and read["INGGA"][5] == "0" and
          read["INTXT"][3].startswith("STALE DR "), "stale: %s" % first)
    check("the feed says the position is stale" in err, "stale not said: %s" % err)

# The faults of a destination, and of a run that has no fix to feed.
for words, status, said in (
        (["--nmea-feed", "tcp:"], 2, "invalid --nmea-feed 'tcp:'"),
        (["--nmea-feed", "udp:10110"], 2, "no host to send to"),
        (["--nmea-feed", "tcp:70000"], 2, "no port 0 to 65535"),
        (["--nmea-feed", "http:80"], 2, "no tcp: or udp:"),
        (["--nmea-feed", "-", "--format=csv"], 2, "standard output"),
        (["--as", "own"], 2, "expected it with --format=nmea or --nmea-feed"),
        (["--nmea-feed", "tcp:1.2.3.4.5:1"], 1, "cannot feed NMEA on tcp 1.2.3.4.5:1")):
    done = run("fix", os.path.join(SOURCE, "doc/examples/sights.csv"), *words)
    check(done.returncode == status and said in done.stderr,
          "%s: %d %s" % (words, done.returncode, done.stderr))
with open(os.path.join(SOURCE, "doc/examples/sights.csv")) as f:
    one_line = "".join(l for l in f if not l.startswith(("Vega", "Antares", "Kochab", "Venus")))
done = run("fix", "-", "--nmea-feed", "-", stdin=one_line)
check(done.returncode == 1 and "no fix to send as an NMEA feed" in done.stderr,
      "one line fed: %d %s" % (done.returncode, done.stderr))

for f in failures:
    print("FAIL:", f)
print("nmea feed: %d failures" % len(failures))
sys.exit(1 if failures else 0)
