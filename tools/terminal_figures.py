#!/usr/bin/env python3
"""Figures of the program in a real terminal (a pseudo-terminal of 80x30):

  start-up   time from exec to the main menu on the screen (the menu's
             "ENTER CHOICE" prompt written to the terminal), median of runs;
  memory     peak resident set (VmHWM) while it waits at the main menu;
  traffic    bytes written to the terminal for a whole Table I page listing,
             against the characters that page shows (its lines as the plain
             transcript has them: heading, 66 rows, footer and prompt).

Only reports; the aims (start-up well under 50 ms, peak under 8 MB, traffic
under 2x) are printed beside the figures.

usage: tools/terminal_figures.py BINARY [--runs N] [--floor FLOOR_BINARY]
"""
import argparse
import fcntl
import os
import pty
import select
import signal
import statistics
import struct
import subprocess
import sys
import termios
import time

MENU_PROMPT = b"ENTER CHOICE"


class PtyProgram:
    """The program on a pseudo-terminal of 80x30 with a UTF-8 locale."""

    def __init__(self, binary):
        env = dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8", LANG="C.UTF-8")
        env.pop("COLUMNS", None)
        env.pop("LINES", None)
        self.started = time.monotonic()
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.execve(binary, [binary], env)
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 80, 0, 0))
        self.output = b""

    def read_until(self, marker, timeout=30.0, since=0):
        """Reads output until `marker` appears after offset `since`; returns the time."""
        deadline = time.monotonic() + timeout
        while marker not in self.output[since:]:
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("no %r on the terminal" % marker)
            ready, _, _ = select.select([self.fd], [], [], left)
            if ready:
                try:
                    chunk = os.read(self.fd, 65536)
                except OSError:
                    chunk = b""
                if not chunk:
                    raise EOFError("the program ended before %r" % marker)
                self.output += chunk
        return time.monotonic()

    def drain(self, quiet=0.3):
        """Reads until the program has written nothing for `quiet` seconds."""
        while True:
            ready, _, _ = select.select([self.fd], [], [], quiet)
            if not ready:
                return
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:
                return
            if not chunk:
                return
            self.output += chunk

    def type(self, text):
        os.write(self.fd, text.encode())

    def status_kb(self, field):
        with open("/proc/%d/status" % self.pid) as status:
            for line in status:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
        return -1

    def end(self):
        try:
            os.kill(self.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        self.drain(0.2)
        os.waitpid(self.pid, 0)
        os.close(self.fd)


def start_up(binary, runs):
    """Milliseconds from exec to the menu prompt, per run; and the peak RSS."""
    times, peaks = [], []
    for _ in range(runs):
        program = PtyProgram(binary)
        shown = program.read_until(MENU_PROMPT, 10)
        times.append((shown - program.started) * 1000)
        program.drain(0.05)
        peaks.append(program.status_kb("VmHWM"))
        program.end()
    return times, peaks


def shown_characters(binary):
    """Characters of the Table I page for t = 45, from the plain transcript."""
    done = subprocess.run([binary], input=b"1\n1\n45\n\n6\n6\n", capture_output=True, timeout=30)
    lines = done.stdout.decode("utf-8").split("\n")
    first = next(i for i, line in enumerate(lines) if line.startswith("    t ="))
    last = next(i for i, line in enumerate(lines) if line.startswith("PRESS ENTER TO CONTINUE"))
    page = [line for line in lines[first:last + 1] if line != "\f"]
    return sum(len(line.rstrip()) for line in page), len(page)


def traffic(binary):
    """Bytes written to the terminal from the Enter after t = 45 to the prompt."""
    program = PtyProgram(binary)
    try:
        program.read_until(MENU_PROMPT, 10)
        program.drain(0.1)
        program.type("1\r")
        program.read_until(b"RETURN TO MAIN MENU", 10)
        program.drain(0.1)
        program.type("1\r")
        program.read_until(b"ENTER t ANGLE", 10)
        program.drain(0.1)
        program.type("45")
        program.read_until(b"45", 10, since=len(program.output) - 1)
        program.drain(0.1)
        start = len(program.output)
        program.type("\r")
        program.read_until(b"PRESS ENTER TO CONTINUE", 60, since=start)
        program.drain(0.3)
        return len(program.output) - start
    finally:
        program.end()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--floor", help="a minimal curses program (build/bench/tabrelix_curses_floor)"
                        " whose start-up and memory are measured in turn with the program's")
    args = parser.parse_args()

    times, peaks, floor_times, floor_peaks = [], [], [], []
    for _ in range(args.runs):  # in turn with the floor, so that both meet the same machine
        t, p = start_up(args.binary, 1)
        times += t
        peaks += p
        if args.floor:
            t, p = start_up(args.floor, 1)
            floor_times += t
            floor_peaks += p
    print("start-up: median %.1f ms, fastest %.1f ms, slowest %.1f ms over %d runs (aim: well under 50 ms)"
          % (statistics.median(times), min(times), max(times), args.runs))
    print("memory: peak resident set %.1f MB at the main menu (aim: under 8 MB)"
          % (max(peaks) / 1024))
    if args.floor:
        print("floor: start-up median %.1f ms (the program %.2fx), peak %.1f MB (%.2fx)"
              % (statistics.median(floor_times), statistics.median(times) / statistics.median(floor_times),
                 max(floor_peaks) / 1024, max(peaks) / max(floor_peaks)))
    characters, lines = shown_characters(args.binary)
    sent = traffic(args.binary)
    print("traffic: %d bytes to the terminal for a Table I page of %d lines showing %d characters"
          " = %.2fx (aim: under 2x)" % (sent, lines, characters, sent / characters))
    return 0


if __name__ == "__main__":
    sys.exit(main())
