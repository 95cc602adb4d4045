#!/usr/bin/env python3
"""CSV and JSON carry the same fields, read back by parsers that share no code
with the program (Python's csv and json), and every output is valid UTF-8.

  output_fields_test.py path/to/tabrelix source-dir

For each companion and each kind of row: the JSON object's fields, groups
spread out and named in snake_case, are the CSV row's non-empty-or-empty
columns one for one, with the same values, a null in JSON exactly where the
CSV cell is empty; the other columns of that CSV row are empty. A value that
does not exist is null, never 0; every time is ISO 8601 with Z, to the whole
second. Bytes from
outside (a body name with an escape sequence and a NUL, a file name that is
not UTF-8) come out escaped and the files stay valid (UTF-8, well-formed XML).
"""
import csv
import io
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

TABRELIX, SOURCE = sys.argv[1], sys.argv[2]
failures = []
ISO_TIME = re.compile(r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$")


def check(condition, what):
    if not condition:
        failures.append(what)


def run(*args, cwd=None):
    done = subprocess.run([TABRELIX, *args], capture_output=True, cwd=cwd)
    return done.returncode, done.stdout, done.stderr


def snake(name):
    return re.sub(r"([A-Z])", lambda m: "_" + m.group(1).lower(), name)


def spread(obj, prefix=""):
    """A JSON object's plain fields as {snake_name: value}, groups spread out."""
    out = {}
    for key, value in obj.items():
        name = prefix + snake(key)
        if isinstance(value, dict):
            out.update(spread(value, name + "_"))
        elif isinstance(value, list):
            continue  # the rows of another kind
        else:
            out[name] = value
    return out


def spread_null_groups(obj, prototype):
    """`obj` spread out, a null group given as its prototype's fields, all null."""
    filled = {}
    for key, value in obj.items():
        if value is None and isinstance(prototype.get(key), dict):
            filled[key] = {k: None for k in prototype[key]}
        elif isinstance(value, dict):
            filled[key] = value
        else:
            filled[key] = value
    return spread(filled)


def same_value(cell, value, where):
    if value is None:
        check(cell == "", f"{where}: null in JSON but {cell!r} in CSV")
    elif isinstance(value, bool):
        check(cell == ("true" if value else "false"), f"{where}: {value} against {cell!r}")
    elif isinstance(value, (int, float)):
        check(cell != "" and math.isclose(float(cell), value, rel_tol=0, abs_tol=0),
              f"{where}: {value} against {cell!r}")
    else:
        # JSON carries a control character as its \u escape, CSV as the text \xNN.
        shown = "".join(c if c in "\t\n" or not (ord(c) < 0x20 or 0x7f <= ord(c) < 0xa0)
                        else "".join(f"\\x{b:02x}" for b in c.encode()) for c in value)
        check(cell == shown, f"{where}: {value!r} against {cell!r}")


def compare(kind, csv_row, fields, where):
    """One CSV row against the spread JSON fields of the same record."""
    for column, cell in csv_row.items():
        if column in fields:
            same_value(cell, fields[column], f"{where}: {column}")
        elif column != kind:
            check(cell == "", f"{where}: column {column} holds {cell!r}, not a field of the row")
    missing = [name for name in fields if name not in csv_row]
    check(not missing, f"{where}: JSON fields without a CSV column: {missing}")


def csv_rows(data, where):
    text = data.decode("utf-8")
    return list(csv.DictReader(io.StringIO(text, newline="")))


def decoded(data, where):
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError as e:
        failures.append(f"{where}: not UTF-8: {e}")
        return data.decode("utf-8", "replace")


def times_are_iso(fields, where):
    for name, value in fields.items():
        if (name == "time_utc" or name.endswith("_utc")) and value is not None:
            check(ISO_TIME.match(value), f"{where}: {name} {value!r} is not ISO 8601 with Z to the second")


def fix_case(log_path, where, extra=()):
    status, out_csv, err = run("fix", log_path, "--format=csv", *extra)
    check(status == 0, f"{where}: csv status {status}: {err!r}")
    status, out_json, err = run("fix", log_path, "--format=json", *extra)
    check(status == 0, f"{where}: json status {status}: {err!r}")
    rows = csv_rows(out_csv, where)
    doc = json.loads(decoded(out_json, where + " json"))
    by_kind = {}
    for row in rows:
        by_kind.setdefault(row["record"], []).append(row)
    check(len(by_kind.get("log", [])) == 1 and len(by_kind.get("dr", [])) == 1,
          f"{where}: one log row and one DR row")
    compare("record", by_kind["log"][0],
            spread({k: v for k, v in doc.items() if k not in ("dr", "changes", "sights", "fix")}),
            where + " log")
    compare("record", by_kind["dr"][0], spread(doc["dr"]), where + " dr")
    for i, (row, obj) in enumerate(zip(by_kind.get("change", []), doc["changes"])):
        compare("record", row, spread(obj), f"{where} change {i}")
    check(len(by_kind.get("change", [])) == len(doc["changes"]), f"{where}: as many changes")
    sights = doc["sights"]
    check(len(by_kind["sight"]) == len(sights), f"{where}: as many sights")
    prototype = next((s for s in sights if s.get("ap") is not None), None)
    keys = [list(s.keys()) for s in sights]
    check(all(k == keys[0] for k in keys), f"{where}: every sight has the same fields: {keys}")
    for i, (row, obj) in enumerate(zip(by_kind["sight"], sights)):
        fields = spread_null_groups(obj, prototype or {"dr": {"latDeg": 0, "lonDeg": 0},
                                                       "ap": {"latDeg": 0, "lonDeg": 0},
                                                       "apAtFixTime": {"latDeg": 0, "lonDeg": 0}})
        compare("record", row, fields, f"{where} sight {i}")
        times_are_iso(fields, f"{where} sight {i}")
    fix = doc["fix"]
    point = {"latDeg": 0, "lonDeg": 0}
    fix_fields = spread_null_groups(fix, {"position": point, "nearestPointToDr": point,
                                          "drAtFixTime": point,
                                          "ellipse95": {"semiMajorNm": 0, "semiMinorNm": 0,
                                                        "majorAxisDeg": 0}})
    compare("record", by_kind["fix"][0], fix_fields, where + " fix")
    times_are_iso(fix_fields, where + " fix")
    return doc, rows, out_csv


def write(path, text):
    with open(path, "wb") as f:
        f.write(text if isinstance(text, bytes) else text.encode("utf-8"))


def fix_checks(work):
    example = os.path.join(SOURCE, "doc", "examples", "sights.csv")
    lines = open(example, encoding="utf-8").read().splitlines(keepends=True)
    doc, _, _ = fix_case(example, "example")
    check(doc["fix"]["outcome"] == "fix" and doc["fix"]["nearestPointToDr"] is None,
          "example: a fix, and no nearest point")

    # One name for one quantity: a sight's semi-diameter and horizontal
    # parallax are the body's, named as the almanac names them and with the
    # almanac's figures (null for a star, as there); the correction the
    # semi-diameter makes (the Moon's augmented) is named as noon names it.
    sights = {s["body"]: s for s in doc["sights"]}
    _, out, _ = run("almanac", "--at=2026-06-22T05:13:20Z", "Moon", "--format=json")
    moon_almanac = json.loads(out)["bodies"][0]
    moon = sights.get("Moon", {})
    for name in ("semiDiameterArcmin", "horizontalParallaxArcmin"):
        check(abs((moon.get(name) or 0) - moon_almanac[name]) < 1e-6,
              f"example: the Moon's {name} {moon.get(name)} is the almanac's {moon_almanac[name]}")
        check(name in sights.get("Kochab", {}) and sights["Kochab"][name] is None,
              f"example: a star's {name} is null, as in the almanac")
    check(moon.get("semiDiameterCorrectionArcmin", 0) > moon_almanac["semiDiameterArcmin"],
          "example: the Moon's lower-limb correction, augmented, as semiDiameterCorrectionArcmin")
    check(not {"sdArcmin", "hpArcmin"} & set(moon), "example: no second name for SD or HP")

    # One line: no position, no cut, no ellipse, but every field named.
    one = os.path.join(work, "one.csv")
    write(one, "".join(lines[:16]))
    doc, _, _ = fix_case(one, "one line")
    f = doc["fix"]
    check(f["outcome"] == "lineOnly", "one line: outcome")
    check("position" in f and f["position"] is None, "one line: position null")
    check(f["nearestPointToDr"] is not None, "one line: the nearest point given")
    check("widestCutDeg" in f and f["widestCutDeg"] is None, "one line: widestCutDeg null, not 0")
    check(f["ellipse95"] is None, "one line: no ellipse")

    # A refused sight with an escape sequence and a NUL in its name, a change of course.
    bad = os.path.join(work, "bad.csv")
    body = b"Ve\x1b[2Jga\x00x"
    text = "".join(lines[:14]).encode() + b"body,time_utc,hs,limb,note,course_deg,speed_kn\n"
    for line in lines[15:]:
        text += line.rstrip("\n").encode() + b",,\n"
    text += body + b",2026-06-22 04:35:00,40,,,,\n" + b",2026-06-22 04:20,,,,200,9\n"
    write(bad, text)
    doc, rows, raw = fix_case(bad, "refused sight")
    refused = [s for s in doc["sights"] if not s["used"]]
    check(len(refused) == 1, f"refused sight: one refused, {len(refused)}")
    if refused:
        s = refused[0]
        check(s["body"] == "Ve\x1b[2Jga\x00x", f"refused sight: JSON body {s['body']!r}")
        check(s["hsDeg"] == 40 and s["timeUtc"] == "2026-06-22T04:35:00Z",
              "refused sight: what the log gave is kept")
        check(s["hcDeg"] is None and s["ap"] is None, "refused sight: no line, null")
    check(b"\x1b" not in raw and b"\x00" not in raw, "refused sight: raw bytes in the CSV")
    check(any(r["body"] == "Ve\\x1b[2Jga\\x00x" for r in rows), "refused sight: CSV body escaped")
    check(len(doc["changes"]) == 1, "a change of course")
    status, out, _ = run("fix", bad)
    text_out = decoded(out, "refused sight text")
    check(f"Not used: line {len(lines) + 1} (Ve\\x1b[2Jga\\x00x)" in text_out,
          "refused sight: escaped in the text: " + repr(text_out[-400:]))
    check("\x1b" not in text_out and "\x00" not in text_out, "refused sight: raw bytes in the text")

    # More sights than the JSON's pieces hold (8,192 a block, 1,024 a core):
    # written piece by piece, it is still one document, every sight in it
    # once and in the CSV's order, a run's sights and a refused one among them.
    many = os.path.join(work, "many.csv")
    text = "".join(lines[:15]) + "".join(lines[15:]) * 1700
    text += ("Kochab,2026-06-22 05:30:10,51 40.2,,\nKochab,2026-06-22 05:31:10,51 39.0,,\n"
             "Kochab,2026-06-22 05:32:10,51 37.8,,\nSun,2026-06-22 05:33:00,10 00.0,,\n")
    write(many, text)
    doc, rows, _ = fix_case(many, "many sights")
    sights = doc["sights"]
    check(len(sights) == 5 * 1700 + 5, f"many sights: {len(sights)} sights in the JSON")
    check(sum(1 for s in sights if s.get("runLine") is not None) == 4,
          "many sights: the run's three sights and its average")
    check(sum(1 for s in sights if s["reason"] and "limb" in s["reason"]) == 1,
          "many sights: the refused sight")

    # A log whose file name is not UTF-8: JSON, GPX and the plot still right.
    odd_dir = os.path.join(work.encode(), b"odd")
    os.makedirs(odd_dir, exist_ok=True)
    odd = os.path.join(odd_dir, b"sights\xff.csv")
    write(odd, "".join(lines))
    status, out, err = run("fix", odd, "--format=json")
    check(status == 0, f"odd name: json status {status}")
    check(json.loads(decoded(out, "odd name json"))["log"].endswith("sights\\xff.csv"),
          "odd name: the byte as \\xff in JSON")
    gpx = os.path.join(odd_dir, b"fix.gpx")
    sheet = os.path.join(odd_dir, b"sheet.svg")
    status, out, err = run("fix", odd, b"--gpx=" + gpx, b"--plot=" + sheet)
    check(status == 0, f"odd name: gpx and plot status {status}: {err!r}")
    decoded(out, "odd name text")
    if os.path.exists(gpx):
        data = open(gpx, "rb").read()
        decoded(data, "odd name gpx")
        try:
            ElementTree.fromstring(data)
        except ElementTree.ParseError as e:
            failures.append(f"odd name: GPX not well-formed: {e}")
    if os.path.exists(sheet):
        decoded(open(sheet, "rb").read(), "odd name svg")


def almanac_checks():
    at = "2026-12-24T18:30:15.25Z"
    bodies = ["Sun", "Moon", "Venus", "Aries", "Vega", "Polaris"]
    status, out_csv, err = run("almanac", *bodies, "--at", at, "--format=csv")
    check(status == 0, f"almanac csv: {err!r}")
    status, out_json, err = run("almanac", *bodies, "--at", at, "--format=json")
    doc = json.loads(decoded(out_json, "almanac json"))
    rows = csv_rows(out_csv, "almanac csv")
    head = {k: v for k, v in doc.items() if k != "bodies"}
    for row, body in zip(rows, doc["bodies"]):
        fields = spread({**head, **body})
        compare("", row, fields, "almanac " + body["body"])
        times_are_iso(fields, "almanac " + body["body"])
    by_name = {b["body"]: b for b in doc["bodies"]}
    check(doc["timeUtc"] == "2026-12-24T18:30:15Z", f"almanac: the time to the second, {doc['timeUtc']}")
    check(by_name["Aries"]["decDeg"] is None and by_name["Aries"]["vArcminPerHour"] is None,
          "almanac: Aries has no Dec, v")
    for star in ("Vega", "Polaris"):
        b = by_name[star]
        check(b["semiDiameterArcmin"] is None and b["distanceAu"] is None,
              f"almanac: {star} has no semi-diameter or distance (not 0)")
    check(by_name["Sun"]["semiDiameterArcmin"] > 16, "almanac: the Sun's semi-diameter")

    status, out_csv, _ = run("almanac", "--day", "2026-12-24", "--format=csv")
    status, out_json, _ = run("almanac", "--day", "2026-12-24", "--format=json")
    doc = json.loads(decoded(out_json, "day json"))
    rows = csv_rows(out_csv, "day csv")
    sections = {"hourly": "hourly", "star": "stars", "meridianPassage": "meridianPassages",
                "phenomenon": "phenomena"}
    page = [r for r in rows if r["record"] == "page"]
    check(len(page) == 1, "day: one page row")
    compare("record", page[0], spread({k: v for k, v in doc.items()
                                        if not isinstance(v, list)}), "day page")
    for section, member in sections.items():
        csv_part = [r for r in rows if r["record"] == section]
        check(len(csv_part) == len(doc[member]), f"day {section}: as many rows")
        keys = {tuple(o.keys()) for o in doc[member]}
        check(len(keys) == 1, f"day {section}: one set of fields: {keys}")
        for i, (row, obj) in enumerate(zip(csv_part, doc[member])):
            fields = spread(obj)
            compare("record", row, fields, f"day {section} {i}")
            times_are_iso(fields, f"day {section} {i}")
    aries = [o for o in doc["hourly"] if o["body"] == "Aries"]
    check(all(o["decDeg"] is None and o["dArcminPerHour"] is None for o in aries),
          "day: Aries has no Dec, v, d")
    check(not re.search(r'"[a-z]+_[a-z_]+":', json.dumps(doc)), "day: a snake_case JSON key")

    # The almanac's last second is not printed as a date it refuses.
    status, out, _ = run("almanac", "Sun", "--at", "2399-12-31T23:59:59.999Z")
    check(status == 0 and out.startswith(b"2399-12-31T23:59:59.9Z "),
          f"2399: {out[:40]!r}")
    status, out, _ = run("almanac", "Sun", "--at", "2399-12-31T23:59:59.999Z", "--format=json")
    check(json.loads(out)["timeUtc"] == "2399-12-31T23:59:59Z", "2399: JSON cut to its second")


def plan_checks():
    args = ["plan", "--dr", "36 09.0 N", "140 04.6 W", "--twilight", "evening", "--date",
            "2026-06-21"]
    for where, extra in [("plan twilight", []), ("plan polar day", ["--all"])]:
        words = args if where == "plan twilight" else [
            "plan", "--dr", "78 N", "20 E", "--twilight", "evening", "--date", "2026-06-21"]
        status, out_csv, err = run(*words, *extra, "--format=csv")
        check(status == 0, f"{where}: csv status {status}: {err!r}")
        status, out_json, err = run(*words, *extra, "--format=json")
        check(status == 0, f"{where}: json status {status}: {err!r}")
        rows = csv_rows(out_csv, where)
        doc = json.loads(decoded(out_json, where))
        by_kind = {}
        for row in rows:
            by_kind.setdefault(row["record"], []).append(row)
        point = {"latDeg": 0, "lonDeg": 0}
        sky = spread_null_groups(doc["sky"], {"position": point})
        compare("record", by_kind["sky"][0], sky, where + " sky")
        times_are_iso(sky, where + " sky")
        events = doc["twilight"]["events"]
        check(len(by_kind.get("event", [])) == len(events) == 4, f"{where}: four events")
        for i, (row, obj) in enumerate(zip(by_kind.get("event", []), events)):
            fields = spread_null_groups(obj, {"position": point})
            compare("record", row, fields, f"{where} event {i}")
            times_are_iso(fields, f"{where} event {i}")
        for kind, key in [("body", "bodies"), ("set", "sets"), ("candidate", "candidates")]:
            check(len(by_kind.get(kind, [])) == len(doc[key]), f"{where}: as many {key}")
            for i, (row, obj) in enumerate(zip(by_kind.get(kind, []), doc[key])):
                compare("record", row, spread(obj), f"{where} {kind} {i}")
    # The midnight sun: the events say so, no time is written as 0.
    status, out_json, _ = run("plan", "--dr", "78 N", "20 E", "--twilight", "evening", "--date",
                              "2026-06-21", "--format=json")
    events = json.loads(out_json)["twilight"]["events"]
    check(all(e["state"] == "alwaysAbove" and e["timeUtc"] is None for e in events),
          f"plan polar day: {events}")


def one_record_checks(name, *args):
    """A companion that writes one record: its CSV row and JSON object alike."""
    where = " ".join([name, *args])
    status, out_csv, _ = run(name, *args, "--format=csv")
    status_json, out_json, _ = run(name, *args, "--format=json")
    check(status == 0 and status_json == 0, f"{where}: status {status}, {status_json}")
    rows = csv_rows(out_csv, where)
    doc = json.loads(decoded(out_json, where))
    check(len(rows) == 1, f"{where}: {len(rows)} CSV rows, expected one")
    fields = spread(doc)
    compare(None, rows[0], fields, where)
    times_are_iso(fields, where)


def day_checks():
    """The day's companions: the noon, one bearing, an amplitude, a swing; one sight's form."""
    one_record_checks("noon", "--dr=40 N,30 W", "--dr-time=2026-03-20 10:00", "--course=180",
                      "--speed=20")
    one_record_checks("noon", "--dr=78N,15E", "--date=2026-12-21")  # no preset: nulls
    one_record_checks("compass", "--dr=41 20 N,65 30 W", "--at=2026-06-21T13:10:00Z",
                      "--bearing=118.5", "--variation=14.5W")
    one_record_checks("compass", "--dr=50N,5W", "--amplitude=rising", "--date=2026-06-10",
                      "--eye=15")
    # One sight's form: a star's nulls (no SD, no HP, no short horizon), the zone time.
    one_record_checks("form", "Sun", "--at=2026-06-22 20:00:00", "--hs=67 44.6",
                      "--dr=36 09.0 N,140 04.6 W", "--horizon=short 1", "--eye=2.44")
    one_record_checks("form", "Vega", "--at=2026-06-21 20:16:45", "--zone=+9", "--hs=35 38.6",
                      "--dr=36 09.0 N,140 04.6 W", "--horizon=artificial")
    log = os.path.join(SOURCE, "doc", "examples", "compass.csv")
    status, out_csv, _ = run("compass", log, "--format=csv")
    _, out_json, _ = run("compass", log, "--format=json")
    check(status == 0, f"compass log: status {status}")
    rows = csv_rows(out_csv, "compass log")
    doc = json.loads(decoded(out_json, "compass log"))
    by_kind = {}
    for row in rows:
        by_kind.setdefault(row["record"], []).append(row)
    for kind, key in (("observation", "observations"), ("coefficient", "coefficients"),
                      ("card", "card")):
        check(len(by_kind.get(kind, [])) == len(doc[key]),
              f"compass log: {len(by_kind.get(kind, []))} {kind} rows, {len(doc[key])} in JSON")
        for i, (row, obj) in enumerate(zip(by_kind.get(kind, []), doc[key])):
            compare("record", row, spread(obj), f"compass log {kind} {i}")
    check(len(doc["card"]) == 24, "compass log: the card every 15 degrees")


def main():
    work = tempfile.mkdtemp()
    try:
        fix_checks(work)
        almanac_checks()
        plan_checks()
        day_checks()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
