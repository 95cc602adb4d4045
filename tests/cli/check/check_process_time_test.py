#!/usr/bin/env python3
"""`tabrelix check` of a full working from the sextant, as a process: the
almanac opened, the day's page worked, every row of the time, the almanac,
Hs to Ho and the reduction marked. The median of 30 runs must be under
10 ms, the time a student does not notice waiting; the figures are printed."""
import pathlib
import statistics
import subprocess
import sys
import time


def main():
    program, source = sys.argv[1], pathlib.Path(sys.argv[2])
    working = source / "doc" / "examples" / "working-from-sextant.txt"
    times = []
    for _ in range(30):
        start = time.perf_counter()
        run = subprocess.run([program, "check", str(working)], stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, check=False)
        times.append((time.perf_counter() - start) * 1000)
        if run.returncode != 0:
            print(f"status {run.returncode}: {run.stderr.decode()}")
            return 1
    median = statistics.median(times)
    print(f"tabrelix check of a working from the sextant: median {median:.2f} ms, "
          f"least {min(times):.2f} ms, most {max(times):.2f} ms")
    if median >= 10:
        print("the median is not under 10 ms")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
