#!/usr/bin/env python3
"""Every sight of drill sheets, given to `tabrelix form` and, as a log of that
sight alone, to `tabrelix fix --forms`: the same work form to the byte and the
same row of corrections, over the Moon, the planets and the stars
the planner proposes anywhere and on any day.
    form_against_fix_test.py BUILD/tabrelix
"""
import csv
import io
import os
import subprocess
import sys
import tempfile

TABRELIX = sys.argv[1]
SEEDS = range(1, 31)


def run(*words):
    done = subprocess.run([TABRELIX, *words], capture_output=True, text=True, timeout=60)
    return done.returncode, done.stdout, done.stderr


def form_part(text, heading):
    """The form after its heading line, up to the blank line and what follows it."""
    start = text.index(heading)
    start = text.index("\n", start) + 1
    end = text.find("\nSight log ", start)
    if end < 0:
        end = text.find("\nThe tables' own error", start)
    return text[start:end + 1] if end >= 0 else text[start:]


def corrections_row(text):
    heading = text.index("Hs    IC   dip")
    start = text.index("\n", heading) + 1
    return text[start:text.index("\n", start)]


def main():
    failures, compared = [], 0
    with tempfile.TemporaryDirectory() as folder:
        for seed in SEEDS:
            key = os.path.join(folder, "key.txt")
            status, sheet, err = run("drill", f"--seed={seed}", "--bodies=5", f"--key={key}")
            if status != 0:
                failures.append(f"drill {seed}: {err}")
                continue
            settings = {}
            lines = sheet.splitlines()
            header = next(i for i, l in enumerate(lines) if l.startswith("body,"))
            for line in lines[:header]:
                if line and not line.startswith("#"):
                    name, value = line.split(",", 1)
                    settings[name] = value
            for row in csv.DictReader(io.StringIO("\n".join(lines[header:]))):
                log = os.path.join(folder, "one.csv")
                with open(log, "w", encoding="utf-8") as f:
                    for name in ("dr_lat", "dr_lon", "eye_m", "ie_min", "temp_c", "pressure_hpa"):
                        f.write(f"{name},{settings[name]}\n")
                    f.write("body,time_utc,hs,limb\n")
                    f.write(f"{row['body']},{row['time_utc']},{row['hs']},{row['limb']}\n")
                words = [row["body"], "--at", row["time_utc"].replace(" UTC", ""), "--hs", row["hs"],
                         "--dr", settings["dr_lat"] + "," + settings["dr_lon"],
                         "--eye", settings["eye_m"], "--ie", settings["ie_min"],
                         "--temp", settings["temp_c"], "--pressure", settings["pressure_hpa"]]
                if row["limb"]:
                    words += ["--limb", row["limb"]]
                where = f"seed {seed}, {row['body']} at {row['time_utc']}"
                fix_status, fix_out, fix_err = run("fix", log, "--forms")
                form_status, form_out, form_err = run("form", *words)
                if fix_status != 0 or form_status != 0:
                    failures.append(f"{where}: status {fix_status}, {form_status}: "
                                    f"{fix_err}{form_err}")
                    continue
                if "Work form: line" not in fix_out:  # a circle or a latitude by rule
                    continue
                compared += 1
                if form_part(fix_out, "Work form: line") != form_part(form_out, "Work form: "):
                    failures.append(f"{where}: the forms differ:\n{fix_out}\n----\n{form_out}")
                elif corrections_row(fix_out)[5:] != corrections_row(form_out):
                    failures.append(f"{where}: the corrections differ")
    for failure in failures[:5]:
        print("FAIL:", failure)
    if compared < 100:
        failures.append(f"only {compared} forms compared")
        print("FAIL:", failures[-1])
    print(f"{compared} forms compared, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
