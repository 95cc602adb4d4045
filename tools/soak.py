#!/usr/bin/env python3
"""Random sessions against the built program in plain mode (pipes).

Each session feeds the program random answer lines (menu choices, numbers huge
and tiny, control characters, empty and very long lines, UTF-8 text), with or
without a closing choice 6, and checks how it ends:
  - within the time bound, by itself;
  - status 0 with nothing on stderr, or status 1 with "end of input" on stderr;
  - a transcript in UTF-8 with no "nan" or "inf" in it.
A failing session is written to soak-failures/ as its input, to replay with
  ./build/tabrelix < soak-failures/seed-N.in

usage: tools/soak.py BINARY [--sessions N] [--seed S] [--jobs J] [--timeout SECONDS]
"""
import argparse
import concurrent.futures
import os
import random
import re
import subprocess
import sys

NUMBERS = ["0", "-0", "1e308", "-1D308", "1E999", "-1e+400", "1e-320", "4.9E-324", "1D-999",
           "89.999999", "90", "-90", "180", "360", "359.99", "0.00001", "1 2.5", "1e", "-.",
           "+", "2.5", "3.5", "6.5", "0.4", "7", "12abc", '"7,5"', "7,5", '"', '""', ",", "  ",
           "1.7976931348623157e308", "2.2250738585072014e-308"]
WORDS = ["N", "S", "E", "W", "+", "-", "X", "n", "s", "e", "w", "Y", "y", "O", "abc",
         "30°33′ N", "Ωμέγα", "🧭"]
# The word nan or inf (any case) as a broken figure prints it.
NAN_OR_INF = re.compile(rb"(?<![A-Za-z])(nan|inf(inity)?)(?![A-Za-z])", re.IGNORECASE)


def random_line(rng):
    """One random answer line, without its newline."""
    kind = rng.randrange(12)
    if kind < 4:
        return str(rng.randint(1, 6)).encode()
    if kind == 4:
        return b""
    if kind == 5:
        return rng.choice(NUMBERS).encode()
    if kind == 6:
        return rng.choice(WORDS).encode()
    if kind == 7:
        return ("%.*g" % (rng.randint(1, 17), rng.uniform(-1e6, 1e6) * 2.0 ** rng.randint(-100, 99))).encode()
    if kind == 8:
        # No newline inside, and none of the letters of "nan" or "inf": the
        # echo of a typed word is not a figure the program shows.
        allowed = [b for b in range(256) if b not in b"\nnNiI"]
        return bytes(rng.choice(allowed) for _ in range(rng.randint(1, 20)))
    if kind == 9:
        return rng.choice(b'9a ,".').to_bytes(1, "big") * rng.randint(250, 750)
    if kind == 10:
        return rng.choice(b"\x1b\x08\x15\x7f\t\r").to_bytes(1, "big") + str(rng.randrange(100)).encode()
    return ("%d.%d" % (rng.randint(-20, 379), rng.randrange(100))).encode()


def session_input(seed):
    rng = random.Random(seed)
    lines = [random_line(rng) for _ in range(rng.randint(1, 80))]
    if rng.random() < 0.5:
        lines.append(b"6")  # often the session is then ended by choice 6
    data = b"\n".join(lines) + b"\n"
    if rng.random() < 0.2:
        data = data[:-1]  # the input may end in the middle of a line
    return data


def run_session(binary, seed, timeout):
    """Returns None when the session passed, or what went wrong."""
    data = session_input(seed)
    try:
        done = subprocess.run([binary], input=data, capture_output=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        return data, "no end within %g s" % timeout
    if done.returncode == 0:
        if done.stderr:
            return data, "status 0 but stderr: %r" % done.stderr[:200]
    elif done.returncode == 1:
        if done.stderr != b"tabrelix: end of input\n":
            return data, "status 1 but stderr: %r" % done.stderr[:200]
    else:
        return data, "status %d, stderr: %r" % (done.returncode, done.stderr[-400:])
    try:
        done.stdout.decode("utf-8")
    except UnicodeDecodeError as error:
        return data, "transcript is not UTF-8: %s" % error
    found = NAN_OR_INF.search(done.stdout)
    if found:
        start = done.stdout.rfind(b"\n", 0, found.start()) + 1
        end = done.stdout.find(b"\n", found.end())
        return data, "transcript shows %r" % done.stdout[start:end]
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("--sessions", type=int, default=500)
    parser.add_argument("--seed", type=int, default=1, help="seed of the first session")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--timeout", type=float, default=10.0)
    args = parser.parse_args()

    seeds = range(args.seed, args.seed + args.sessions)
    failures = []
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        futures = {pool.submit(run_session, args.binary, s, args.timeout): s for s in seeds}
        for future in concurrent.futures.as_completed(futures):
            outcome = future.result()
            if outcome:
                failures.append((futures[future], outcome))
    for seed, (data, problem) in sorted(failures):
        os.makedirs("soak-failures", exist_ok=True)
        with open("soak-failures/seed-%d.in" % seed, "wb") as f:
            f.write(data)
        print("soak: seed %d: %s" % (seed, problem), file=sys.stderr)
    print("soak: %d sessions (seeds %d to %d) through %s, %d failed"
          % (args.sessions, seeds[0], seeds[-1], args.binary, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
