#!/usr/bin/env python3
"""The DR read from gpsd (`tabrelix fix --dr-from gpsd:HOST:PORT`).

  nmea_dr_from_test.py path/to/tabrelix source-dir

gpsfake replays a recorded log of a GNSS receiver's sentences
(tests/data/nmea/gnss_receiver.nmea: the worked example's true track) into
a gpsd of its own on a loopback port: the fix of the example log then
takes that DR, its time, course and speed (each the receiver's sentence of
that second, to 0.0001'), says so, and fixes as well as from the log's DR.
The program's own NMEA, replayed the same way, is dead reckoning to gpsd
and is refused, as is a receiver without a fix, each in a clear message;
so is a gpsd that is not there. Every process started is ended by its id.
"""
import json
import os
import socket
import subprocess
import sys
import tempfile
import threading
import time
from functools import reduce

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from nmea_clients import (GPSD, Process, arc_minutes_apart, degrees, free_port,  # noqa: E402
                          sentences)

TABRELIX, SOURCE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
LOG = os.path.join(SOURCE, "doc/examples/sights.csv")
RECEIVER = os.path.join(SOURCE, "tests/data/nmea/gnss_receiver.nmea")
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def fix(*args):
    done = subprocess.run([TABRELIX, "fix", LOG, *args], capture_output=True, timeout=120)
    return subprocess.CompletedProcess(done.args, done.returncode, done.stdout.decode(),
                                       done.stderr.decode())


class Gpsfake:
    """gpsfake replaying `log` over and over into a gpsd on a port of its own."""

    def __init__(self, log):
        self.port = free_port()
        # gpsfake starts the gpsd it finds on the PATH: /usr/sbin's too.
        env = dict(os.environ, PATH=os.path.dirname(GPSD) + ":" + os.environ.get("PATH", ""))
        self.process = Process(["gpsfake", "-q", "-c", "0.1", "-P", str(self.port), log],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        deadline = time.time() + 20
        while time.time() < deadline:
            try:
                socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
                return
            except OSError:
                time.sleep(0.2)
        raise RuntimeError("gpsfake's gpsd did not start")

    def end(self):
        self.process.end()


def from_gpsd(log, *args):
    fake = Gpsfake(log)
    try:
        return fix("--dr-from", "gpsd:127.0.0.1:%d" % fake.port, *args)
    finally:
        fake.end()


# A GNSS receiver: its position, time, course and speed are the DR.
done = from_gpsd(RECEIVER, "--format=json")
check(done.returncode == 0, "the receiver's DR: %d %s" % (done.returncode, done.stderr))
check("the DR from gpsd: " in done.stderr, "the DR taken is not said: %s" % done.stderr)
worked = json.loads(done.stdout or "{}")
dr = worked.get("dr", {})
stamp = dr.get("timeUtc", "")  # 2026-06-22T04:00:0sZ
with open(RECEIVER, newline="") as f:
    recorded = [s for s in sentences("".join(l for l in f if l.startswith("$")))]
rmc = {fields[0][:6]: fields for address, fields in recorded if address == "GPRMC"}
second = stamp[11:13] + stamp[14:16] + stamp[17:19]
check(stamp.startswith("2026-06-22T04:00:0") and second in rmc, "the DR's time %s" % stamp)
if second in rmc:
    r = rmc[second]
    check(arc_minutes_apart(dr["latDeg"], degrees(*r[2:4])) <= 0.0001 and
          arc_minutes_apart(dr["lonDeg"], degrees(*r[4:6])) <= 0.0001,
          "the DR %s, the receiver's %s" % (dr, r))
check(abs(dr.get("courseDeg", 0) - 245) < 1e-6 and abs(dr.get("speedKn", 0) - 12) < 0.01,
      "the DR's course and speed: %s" % dr)
position = worked.get("fix", {}).get("position") or {}
truth = (36 + 10.67 / 60, -(140 + 31.48 / 60))  # where the ship was (the README)
check(arc_minutes_apart(position.get("latDeg", 0), truth[0]) < 1.0 and
      arc_minutes_apart(position.get("lonDeg", 0), truth[1]) * 0.81 < 1.0,
      "the fix from gpsd's DR %s, the truth %s" % (position, truth))

with tempfile.TemporaryDirectory() as tmp:
    # The program's own feed read back by gpsd: dead reckoning, refused.
    # A receiver without a fix: GGA quality 0, RMC void.
    def framed(body):
        return "$%s*%02X\r\n" % (body, reduce(lambda a, c: a ^ ord(c), body, 0))

    # The program's own sentences as its feed sends them, second after second.
    own = sentences(fix("--format=nmea", "--as", "own").stdout)
    own_log = os.path.join(tmp, "own.nmea")
    at = own[0][1][0]  # the fix's time, hhmmss.ss, in each sentence that has one
    start = int(at[0:2]) * 3600 + int(at[2:4]) * 60 + int(at[4:6])
    with open(own_log, "w", newline="") as f:
        for s in range(8):
            t = (start + s) % 86400
            later = "%02d%02d%02d.00" % (t // 3600, t // 60 % 60, t % 60)
            for address, fields in own:
                f.write(framed(",".join([address] + [later if v == at else v for v in fields])))
    lost_log = os.path.join(tmp, "lost.nmea")
    with open(lost_log, "w", newline="") as f:
        for s in range(5):
            t = "0400%02d.00" % s
            f.write(framed("GPGGA,%s,,,,,0,00,,,M,,M,," % t) +
                    framed("GPRMC,%s,V,,,,,,,220626,,,N,V" % t))
    results = {}

    def refused(name, log):
        results[name] = from_gpsd(log)

    threads = [threading.Thread(target=refused, args=a) for a in (("own", own_log),
                                                                  ("lost", lost_log))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for name, why in (("own", "dead reckoning (status 5)"), ("lost", "no fix (mode 1)")):
        done = results[name]
        check(done.returncode == 1 and done.stdout == "" and
              "gave no position to take as the DR in 10 s: its last TPV was " + why
              in done.stderr, "%s: %d %r" % (name, done.returncode, done.stderr))

# No gpsd there; and the faults of the option's value.
port = free_port()
done = fix("--dr-from", "gpsd:127.0.0.1:%d" % port)
check(done.returncode == 1 and "cannot reach gpsd at 127.0.0.1:%d: " % port in done.stderr,
      "no gpsd: %d %s" % (done.returncode, done.stderr))
for value in ("gpsd:", "gpsd:localhost", "gpsd:h:0", "gps", "gpsd:[::1:2947"):
    done = fix("--dr-from", value)
    check(done.returncode == 2 and "invalid --dr-from '%s'" % value in done.stderr,
          "%s: %d %s" % (value, done.returncode, done.stderr))

for f in failures:
    print("FAIL:", f)
print("DR from gpsd: %d failures" % len(failures))
sys.exit(1 if failures else 0)
