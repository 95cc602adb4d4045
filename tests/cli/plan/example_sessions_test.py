#!/usr/bin/env python3
"""Every example log is a session a navigator could have taken.

  example_sessions_test.py path/to/tabrelix source-dir

For every sight of every doc/examples/*.csv, `tabrelix plan` at the sight's
own time and DR must propose the body taken: above the horizon, not a star
in daylight, not too low, too high or too faint; and a star's sight falls in
the sight window the plan gives, the Sun between 6° and 12° below the
horizon (a horizon to bring the star down to, a sky dark enough to see
it). A sight log's times (UTC,
zone time or a deck watch) are read as `tabrelix fix` reads them; a compass
swing's from `tabrelix compass`, with the DR of its settings. An example
that shot Kochab with the Sun still up fails here, naming the sight.
"""
import csv
import glob
import json
import os
import subprocess
import sys

TABRELIX, SOURCE = sys.argv[1], sys.argv[2]
NOT_STARS = {"Sun", "Moon", "Venus", "Mars", "Jupiter", "Saturn"}


def run_json(*words):
    """The companion's JSON for `words`, run in the source folder."""
    done = subprocess.run([TABRELIX, *words, "--format=json"], cwd=SOURCE,
                          capture_output=True, text=True)
    if done.returncode != 0:
        raise SystemExit(f"tabrelix {' '.join(words)}: status {done.returncode}\n{done.stderr}")
    return json.loads(done.stdout)


def settings_and_header(path):
    """A log's "name,value" settings, and its header row."""
    found = {}
    with open(path, encoding="utf-8") as f:
        for row in csv.reader(line for line in f if not line.startswith("#")):
            if row and row[0] == "body":
                return found, row
            if row:
                found[row[0]] = row[1]
    return found, []


def sights_of(path):
    """(line, body, UTC, plan's words for the ship) for each sight or bearing."""
    name = os.path.relpath(path, SOURCE)
    settings, header = settings_and_header(path)
    if "compass_deg" in header:
        ship = ["--dr", f"{settings['dr_lat']},{settings['dr_lon']}",
                "--dr-time", settings["dr_time"], "--course", settings["course_deg"],
                "--speed", settings["speed_kn"]]
        return [(o["line"], o["body"], o["timeUtc"], ship)
                for o in run_json("compass", name)["observations"]]
    return [(s["line"], s["body"], s["timeUtc"], [name])
            for s in run_json("fix", name)["sights"]]


def main():
    faults = []
    logs = sorted(glob.glob(os.path.join(SOURCE, "doc", "examples", "*.csv")))
    count = 0
    for path in logs:
        name = os.path.relpath(path, SOURCE)
        for line, body, utc, ship in sights_of(path):
            count += 1
            plan = run_json("plan", *ship, "--at", utc)
            seen = [b for b in plan["bodies"] if b["body"] == body]
            if not seen:
                faults.append(f"{name}:{line}: {body} at {utc}: not in the plan's sky at all")
            elif not seen[0]["proposed"]:
                faults.append(f"{name}:{line}: {body} at {utc}: the plan says "
                              f"{seen[0]['note']} (Hc {seen[0]['hcDeg']:.1f}°)")
            sun = plan["sky"]["sunAltitudeDeg"]
            if body not in NOT_STARS and not -12 <= sun <= -6:
                faults.append(f"{name}:{line}: {body} at {utc}: outside the sight window, "
                              f"the Sun at {sun:.1f}°")
    for fault in faults:
        print(fault)
    if faults or count == 0:
        return 1
    print(f"{count} sights of {len(logs)} example logs: each body proposed by the plan at its time")
    return 0


if __name__ == "__main__":
    sys.exit(main())
