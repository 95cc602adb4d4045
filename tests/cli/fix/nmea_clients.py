"""Independent readers of the fix's NMEA 0183 sentences, for the tests.

A reader of sentences written here from the format's description (checksum,
fields, positions), gpsd and gpspipe from Debian, and the Signal K
project's NMEA 0183 parser from npm (tools/install_deps.sh installs it):
none shares code with the program. Every process started here is ended by
its id, and every port is on the loopback address.
"""
import json
import os
import shutil
import socket
import subprocess
import threading
import time
from functools import reduce

SIGNALK_MODULES = "/opt/tabrelix-test-node/node_modules"
HERE = os.path.dirname(os.path.abspath(__file__))
# gpsd is a daemon, installed in /usr/sbin, which a plain user's PATH (and a
# bare CI environment's) may leave out.
GPSD = shutil.which("gpsd", path=os.environ.get("PATH", "") + ":/usr/sbin:/sbin") or "gpsd"


def free_port():
    """A TCP port on 127.0.0.1 that nothing listens on now."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def checksum(body):
    return "%02X" % reduce(lambda a, c: a ^ ord(c), body, 0)


def sentences(text):
    """Each sentence of `text` as (address, fields): each must be framed
    ($ ... *HH CR LF) with its checksum right and at most 82 characters."""
    out = []
    lines = text.split("\r\n")
    assert lines[-1] == "", "the text ends without CR LF: %r" % lines[-1]
    for line in lines[:-1]:
        assert line.startswith("$") and line[-3] == "*", "not a sentence: %r" % line
        assert len(line) + 2 <= 82, "longer than 82 characters: %r" % line
        body = line[1:-3]
        assert checksum(body) == line[-2:], "checksum wrong: %r" % line
        fields = body.split(",")
        out.append((fields[0], fields[1:]))
    return out


def degrees(value, hemisphere):
    """ddmm.mmmm (or dddmm.mmmm) with N/S/E/W as signed degrees."""
    whole = int(value[: value.index(".") - 2])
    deg = whole + float(value[value.index(".") - 2:]) / 60
    return -deg if hemisphere in "SW" else deg


def arc_minutes_apart(a_deg, b_deg):
    d = (a_deg - b_deg + 180) % 360 - 180
    return abs(d) * 60


class Process:
    """A process started for a test and ended by its id."""

    def __init__(self, args, **kw):
        self.proc = subprocess.Popen(args, stdin=subprocess.DEVNULL, **kw)

    def end(self, sig=None):
        if self.proc.poll() is None:
            if sig is None:
                self.proc.terminate()
            else:
                self.proc.send_signal(sig)
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        return self.proc.returncode


class Gpsd:
    """gpsd reading the NMEA 0183 of tcp://127.0.0.1:FEED_PORT in the
    foreground, serving its JSON on a port of its own."""

    def __init__(self, feed_port):
        self.port = free_port()
        self.process = Process([GPSD, "-N", "-n", "-b", "-S", str(self.port),
                                "tcp://127.0.0.1:%d" % feed_port],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # gpspipe gives up at once on a gpsd not listening yet (a loaded
        # machine starts it slowly): wait until it takes a connection.
        deadline = time.time() + 20
        while True:
            try:
                socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
                return
            except OSError:
                if self.process.proc.poll() is not None or time.time() > deadline:
                    raise RuntimeError("gpsd did not start (status %s)"
                                       % self.process.proc.poll())
                time.sleep(0.1)

    def tpvs(self, seconds, enough=None):
        """The TPV reports gpspipe -w reads in `seconds` (fewer once
        `enough` of them have come)."""
        pipe = Process(["gpspipe", "-w", "127.0.0.1:%d" % self.port],
                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        found = []
        timer = threading.Timer(seconds, pipe.end)
        timer.start()
        try:
            for line in pipe.proc.stdout:
                try:
                    report = json.loads(line)
                except ValueError:
                    continue
                if report.get("class") == "TPV":
                    found.append(report)
                    if enough is not None and len(found) >= enough:
                        break
        finally:
            timer.cancel()
            pipe.end()
        return found

    def end(self):
        self.process.end()


class SentenceServer:
    """A TCP server on 127.0.0.1 that sends `text` to each client once a
    second, as a receiver repeats its sentences."""

    def __init__(self, text):
        self.text = text.encode("ascii")
        self.server = socket.socket()
        self.server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.server.bind(("127.0.0.1", 0))
        self.server.listen(4)
        self.port = self.server.getsockname()[1]
        self.stopping = threading.Event()
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    def _serve(self):
        self.server.settimeout(0.2)
        clients = []
        while not self.stopping.is_set():
            try:
                client, _ = self.server.accept()
                clients.append(client)
            except socket.timeout:
                pass
            for c in list(clients):
                try:
                    c.sendall(self.text)
                except OSError:
                    clients.remove(c)
            self.stopping.wait(1.0)
        for c in clients:
            c.close()

    def end(self):
        self.stopping.set()
        self.thread.join()
        self.server.close()


def signalk_read(text):
    """What the Signal K NMEA 0183 parser makes of each sentence: its
    delta, or None where it takes nothing from it."""
    script = os.path.join(HERE, "signalk_read.js")
    env = dict(os.environ, NODE_PATH=SIGNALK_MODULES)
    done = subprocess.run(["node", script], input=text, capture_output=True, text=True, env=env,
                          timeout=60)
    assert done.returncode == 0, done.stderr
    return [json.loads(line) for line in done.stdout.splitlines()]


def signalk_values(delta):
    """A delta's values as {path: value}."""
    if not delta:
        return {}
    return {v["path"]: v["value"] for u in delta["updates"] for v in u["values"]}
