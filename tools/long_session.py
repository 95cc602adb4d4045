#!/usr/bin/env python3
"""A long session against the built program: 100,000 main-menu round trips
(choice 3, the interpolation toggle, and back) in one run through a pipe, then
choice 6. Reads the process's resident set, stack and open files from /proc
at the start and at the end, while it waits at a menu, and fails when any of
them grew or the program did not end with status 0.

usage: tools/long_session.py BINARY [--round-trips N]
"""
import argparse
import os
import subprocess
import sys
import time


def status_kb(pid):
    """VmRSS, VmHWM and VmStk of a process, in kB, and its open files."""
    fields = {"files": len(os.listdir("/proc/%d/fd" % pid))}
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            name, _, value = line.partition(":")
            if name in ("VmRSS", "VmHWM", "VmStk"):
                fields[name] = int(value.split()[0])
    return fields


def settle(pid):
    """Waits until the program blocks for its next line (its CPU time stops)."""
    def cpu():
        with open("/proc/%d/stat" % pid) as stat:
            parts = stat.read().rsplit(")", 1)[1].split()
            return int(parts[11]) + int(parts[12])
    last = cpu()
    while True:
        time.sleep(0.2)
        now = cpu()
        if now == last:
            return
        last = now


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("--round-trips", type=int, default=100000)
    args = parser.parse_args()

    warm_up = 1000
    started = time.monotonic()
    program = subprocess.Popen([args.binary], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    program.stdin.write(b"3\n" * warm_up)
    program.stdin.flush()
    settle(program.pid)
    start = status_kb(program.pid)
    program.stdin.write(b"3\n" * (args.round_trips - warm_up))
    program.stdin.flush()
    settle(program.pid)
    end = status_kb(program.pid)
    program.stdin.write(b"6\n")
    program.stdin.close()
    status = program.wait(timeout=60)
    seconds = time.monotonic() - started
    stderr = program.stderr.read()

    print("long session: %d round trips in %.1f s; RSS %d kB after %d, %d kB at the end "
          "(peak %d kB); stack %d kB, then %d kB; %d open files, then %d; status %d"
          % (args.round_trips, seconds, start["VmRSS"], warm_up, end["VmRSS"], end["VmHWM"],
             start["VmStk"], end["VmStk"], start["files"], end["files"], status))
    problems = []
    if status != 0 or stderr:
        problems.append("status %d, stderr %r" % (status, stderr[:200]))
    if end["VmRSS"] > start["VmRSS"] + 256:
        problems.append("resident set grew")
    if end["VmStk"] > start["VmStk"]:
        problems.append("stack grew")
    if end["files"] > start["files"]:
        problems.append("open files grew")
    for problem in problems:
        print("long session: " + problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
