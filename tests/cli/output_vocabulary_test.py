#!/usr/bin/env python3
"""Every key, column and word the companions write is in the one vocabulary.

  output_vocabulary_test.py path/to/tabrelix source-dir

The vocabulary is src/cli/output_vocabulary.h: the unit suffixes, every name
with its unit or kind, every word of a field of a few words. The list is
first held to its own rules (a name ends in its unit, one suffix for one
unit, no second spelling of a unit); then every companion is run over the
example logs and a few instants, in CSV and JSON, and every JSON key, CSV
column and word it writes is held to the list, every value to its kind (a
time in UTC to the whole second with Z, as jq's fromdateiso8601 and Python's
datetime.fromisoformat read it). The intercept has one sign in CSV, JSON and
GPX: toward the body positive.
"""
import csv
import datetime
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

TABRELIX, SOURCE = sys.argv[1], sys.argv[2]
VOCABULARY = os.path.join(SOURCE, "src", "cli", "output_vocabulary.h")
WHERE = "src/cli/output_vocabulary.h"
KINDS = {"text", "word", "date", "clock", "count", "flag", "number", "group", "list"}
# Spellings of a unit that the list's one suffix stands for.
OTHER_SPELLINGS = {"Sec", "Secs", "Seconds", "Second", "Min", "Mins", "Minutes", "Hour", "Hours",
                   "Hrs", "Hr", "Degrees", "Degree", "Rad", "Radians", "Meters", "Metres", "Meter",
                   "Ft", "Feet", "Km", "Miles", "Nmi", "Knots", "Kts", "Mb", "Mbar", "Hectopascal",
                   "Celsius", "Arcsec", "Minute"}
UTC = re.compile(r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$")
ZONE_TIME = re.compile(r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d$")
CLOCK = re.compile(r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ?$")
DATE = re.compile(r"^\d{4}-\d\d-\d\d$")
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def section(text, name):
    match = re.search(rf"// vocabulary {name}: begin\n(.*?)// vocabulary {name}: end", text, re.S)
    assert match, f"{WHERE}: no '{name}' section"
    return match.group(1)


def strings(entry):
    """The string literals of one braced entry, adjacent ones joined."""
    parts = re.findall(r'"((?:[^"\\]|\\.)*)"(\s*(?="))?', entry)
    joined, out = "", []
    for text, continued in parts:
        joined += text
        if not continued:
            out.append(joined)
            joined = ""
    return out


def entries(body):
    return [strings(e) for e in re.findall(r"\{([^{}]*)\}", re.sub(r"//[^\n]*", "", body))]


def read_vocabulary():
    text = open(VOCABULARY, encoding="utf-8").read()
    units = {e[0]: e[1] for e in entries(section(text, "units"))}
    names = {}
    for name, kind, meaning in entries(section(text, "names")):
        check(name not in names, f"{WHERE}: {name} listed twice")
        names[name] = kind
        check(meaning != "", f"{WHERE}: {name} says nothing of what it means")
    words = {}
    for field, word in entries(section(text, "words")):
        check(word not in words.get(field, set()), f"{WHERE}: the word {field}={word} twice")
        words.setdefault(field, set()).add(word)
    return units, names, words


def last_word(name):
    return re.findall(r"[A-Z][a-z0-9]*$|^[a-z0-9]+$", name)[-1]


def check_the_list(units, names, words):
    """The list's own rules, so that a line added to it cannot bend them."""
    for name, kind in names.items():
        where = f"{WHERE}: {name}"
        check(re.fullmatch(r"[a-z][a-zA-Z0-9]*", name), f"{where} is not camelCase")
        if kind in units:
            check(name.endswith(kind) and len(name) > len(kind) and not name[-len(kind) - 1].isupper(),
                  f"{where} is measured in {kind} but does not end in it")
            longer = [u for u in units if u != kind and u.endswith(kind) and name.endswith(u)]
            check(not longer, f"{where} ends in {longer}, not {kind}")
        else:
            check(kind in KINDS, f"{where}: '{kind}' is neither a unit of kUnits nor a kind")
            check(not any(name.endswith(u) and not name[-len(u) - 1].isupper()
                          for u in units if len(name) > len(u)),
                  f"{where} ends in a unit but is listed as {kind}")
        check(kind in units or last_word(name) not in OTHER_SPELLINGS,
              f"{where}: '{last_word(name)}' is another spelling of a unit of kUnits")
        if kind == "word":
            check(name in words, f"{where} is of a few words but kWords lists none for it")
    for field, listed in words.items():
        check(names.get(field) == "word", f"{WHERE}: words for {field}, not a field of words")
        for word in listed:
            check(re.fullmatch(r"[a-zA-Z][a-zA-Z0-9]*", word), f"{WHERE}: word {field}={word!r}")


class Holder:
    """Holds what the companions write to the vocabulary."""

    def __init__(self, units, names, words):
        self.units, self.names, self.words = units, names, words
        self.snake = {re.sub(r"([A-Z])", lambda m: "_" + m.group(1).lower(), n): n for n in names}
        self.utc_values = set()

    def unlisted(self, where, name, what):
        failures.append(f"{where}: {what} '{name}' is not in the vocabulary: add it to kNames in "
                        f"{WHERE}, with its unit or kind and what it means")

    def value(self, where, name, value):
        """One value against its name's kind."""
        kind = self.names[name]
        if value is None or value == "":
            return
        shown = f"{where}: {name} = {value!r}"
        if kind in self.units and kind not in ("Utc", "Zt"):
            check(isinstance(value, (int, float)) and not isinstance(value, bool),
                  f"{shown} is not a figure")
        elif kind == "Utc":
            check(isinstance(value, str) and UTC.match(value),
                  f"{shown} is not UTC to the whole second with Z")
            self.utc_values.add(value)
        elif kind == "Zt":
            check(isinstance(value, str) and ZONE_TIME.match(value),
                  f"{shown} is not a zone time to the whole second with its offset")
            if isinstance(value, str) and ZONE_TIME.match(value):
                datetime.datetime.fromisoformat(value)
        elif kind == "clock":
            check(isinstance(value, str) and CLOCK.match(value), f"{shown} is not a clock's time")
        elif kind == "date":
            check(isinstance(value, str) and DATE.match(value), f"{shown} is not a date")
        elif kind == "count":
            check(isinstance(value, int) and not isinstance(value, bool), f"{shown} is not a count")
        elif kind == "flag":
            check(isinstance(value, bool), f"{shown} is not true or false")
        elif kind == "number":
            check(isinstance(value, (int, float)) and not isinstance(value, bool),
                  f"{shown} is not a figure")
        elif kind == "word":
            check(value in self.words.get(name, ()),
                  f"{shown} is not one of its words: add it to kWords in {WHERE}")
        elif kind == "text":
            check(isinstance(value, str), f"{shown} is not a text")
        elif kind == "group":
            check(isinstance(value, dict), f"{shown} is not an object")
        elif kind == "list":
            check(isinstance(value, list), f"{shown} is not an array")

    def json(self, where, value):
        if isinstance(value, dict):
            for key, member in value.items():
                if key not in self.names:
                    self.unlisted(where, key, "JSON key")
                    continue
                self.value(where, key, member)
                self.json(where, member)
        elif isinstance(value, list):
            for item in value:
                if isinstance(item, (dict, list)):
                    self.json(where, item)

    def column(self, column):
        """The name a CSV column ends in, its groups taken off; None if it has none."""
        if column in self.snake and self.names[self.snake[column]] != "group":
            return self.snake[column]
        for snake, name in self.snake.items():
            if self.names[name] == "group" and column.startswith(snake + "_"):
                found = self.column(column[len(snake) + 1:])
                if found:
                    return found
        return None

    def csv(self, where, text):
        rows = list(csv.reader(io.StringIO(text, newline="")))
        if not rows:
            return
        names = []
        for column in rows[0]:
            name = self.column(column)
            if name is None:
                self.unlisted(where, column, "CSV column")
            names.append(name)
        for row in rows[1:]:
            for name, cell in zip(names, row):
                if name is None or cell == "" or self.names[name] == "list":
                    continue  # a list's items in one cell
                kind = self.names[name]
                if kind in self.units and kind not in ("Utc", "Zt") or kind in ("number", "count"):
                    try:
                        float(cell)
                    except ValueError:
                        failures.append(f"{where}: {name} = {cell!r} is not a figure")
                elif kind == "flag":
                    check(cell in ("true", "false"), f"{where}: {name} = {cell!r} is not a flag")
                else:
                    self.value(where, name, cell)


def run(*args):
    done = subprocess.run([TABRELIX, *args], capture_output=True)
    return done.returncode, done.stdout.decode("utf-8", "replace"), done.stderr.decode(
        "utf-8", "replace")


def cases(work):
    examples = os.path.join(SOURCE, "doc", "examples")
    sight_logs = sorted(os.path.join(examples, f) for f in os.listdir(examples)
                        if f.endswith(".csv") and f != "compass.csv")
    lines = open(os.path.join(examples, "sights.csv"), encoding="utf-8").read().splitlines(True)
    one = os.path.join(work, "one.csv")  # one line: no fix, a nearest point
    open(one, "w", encoding="utf-8").write("".join(lines[:16]))
    mixed = os.path.join(work, "mixed.csv")  # a refused sight and a change of course
    text = "".join(lines[:14]) + "body,time_utc,hs,limb,note,course_deg,speed_kn\n"
    text += "".join(line.rstrip("\n") + ",,\n" for line in lines[15:])
    text += "Vega,2026-06-22 04:35:00,40,upper,,,\n,2026-06-22 04:20,,,,200,9\n"
    open(mixed, "w", encoding="utf-8").write(text)
    bodies = ["Sun", "Moon", "Venus", "Aries", "Vega", "Polaris"]
    out = []
    for at in ("2026-12-24T18:30:15.25Z", "1972-06-30T23:59:60.2Z", "1972-06-30T23:59:60.5Z",
               "2399-12-31T23:59:59.999Z"):
        out.append(["almanac", *bodies, "--at", at])
    out += [["almanac", "--day", "2026-06-21"], ["almanac", "--day", "2026-12-24", "--lat", "70N"],
            ["almanac", "--day", "2026-06-21", "--lat", "36N", "--lon", "140W"],
            ["almanac", "--day", "2026-06-21", "--lat", "78N", "--lon", "20E", "--zone", "-5:30"],
            ["almanac", "--list"], ["book", "--polaris", "2026"]]
    for log in sight_logs + [one, mixed]:
        out += [["fix", log], ["fix", log, "--at", "2026-06-22T05:00:00Z"]]
    dr = ["--dr", "36 09.0 N", "140 04.6 W"]
    out += [["plan", *dr, "--twilight", "evening", "--date", "2026-06-21"],
            ["plan", *dr, "--twilight", "morning", "--date", "2026-06-22", "--all"],
            ["plan", "--dr", "78 N", "20 E", "--twilight", "evening", "--date", "2026-06-21"],
            ["plan", "--dr=36N,140W", "--at=2026-06-22T04:30Z", "--identify", "47 02", "--bearing",
             "100"],
            ["noon", "--dr=40 N,30 W", "--dr-time=2026-03-20 10:00", "--course=180", "--speed=20"],
            ["noon", "--dr=78N,15E", "--date=2026-12-21"],
            ["noon", "--dr=41 20 N,65 30 W", "--date=2026-06-21", "--zone=+5"],
            ["compass", "--dr=41 20 N,65 30 W", "--at=2026-06-21T13:10:00Z", "--bearing=118.5",
             "--variation=14.5W", "--head=090"],
            ["compass", "--dr=50N,5W", "--amplitude=setting", "--date=2026-06-10", "--eye=15",
             "--bearing=300"],
            ["compass", os.path.join(examples, "compass.csv")],
            ["form", "Sun", "--at=2026-06-22 20:00:00", "--hs=67 44.6", *dr, "--eye=3.2"],
            ["form", "Moon", "--at=2026-06-22 05:13:20", "--hs=84 32.0", *dr, "--limb=upper",
             "--horizon=artificial", "--ie=1.4 on"],
            ["form", "Vega", "--at=2026-06-21 20:16:45", "--hs=35 38.6", *dr, "--zone=+9",
             "--horizon=short 1.5", "--eye=2"]]
    return out


def hold_outputs(holder, work):
    seen = set()
    for words in cases(work):
        where = "tabrelix " + " ".join(os.path.basename(w) for w in words)
        for fmt in ("csv", "json"):
            status, out, err = run(*words, "--format=" + fmt)
            check(status == 0, f"{where} --format={fmt}: status {status}: {err[:300]}")
            if status != 0:
                continue
            if fmt == "json":
                holder.json(where, json.loads(out))
            else:
                holder.csv(where, out)
            seen.add(words[0])
    check(seen == {"almanac", "book", "fix", "plan", "noon", "compass", "form"},
          f"every companion's CSV and JSON held to the vocabulary, not only {sorted(seen)}")


def times_read_by_jq_and_python(holder):
    """The readers a user meets take every UTC time as it is written."""
    values = sorted(holder.utc_values)
    check(len(values) > 50, f"times seen: {len(values)}")
    check("1972-06-30T23:59:60Z" in values, "a leap second written as UTC writes it")
    for value in values:
        if value.endswith(":60Z"):
            continue  # Python's datetime knows no leap second (jq takes it as the next second)
        try:
            datetime.datetime.fromisoformat(value.replace("Z", "+00:00"))
        except ValueError as e:
            failures.append(f"{value}: Python refuses it: {e}")
    jq = shutil.which("jq")
    check(jq is not None, "jq is not installed (tools/install_deps.sh installs it)")
    if jq:
        done = subprocess.run([jq, "-c", "[.[] | fromdateiso8601]"], input=json.dumps(values),
                              capture_output=True, text=True)
        check(done.returncode == 0, f"jq's fromdateiso8601 refuses a time: {done.stderr[:300]}")


def one_sign_for_the_intercept(work):
    """CSV, JSON and the GPX file's lines say one intercept, toward positive."""
    log = os.path.join(SOURCE, "doc", "examples", "sights.csv")
    _, out, _ = run("fix", log, "--format=json")
    sights = {s["line"]: s for s in json.loads(out)["sights"] if s["interceptNm"] is not None}
    _, out, _ = run("fix", log, "--format=csv")
    rows = [r for r in csv.DictReader(io.StringIO(out, newline="")) if r["record"] == "sight"]
    signs = set()
    for r in rows:
        s = sights.get(int(r["line"]))
        if not s or r["intercept_nm"] == "":
            continue
        check(float(r["intercept_nm"]) == s["interceptNm"], f"line {r['line']}: CSV and JSON")
        # Toward when Ho is above Hc: the intercept is Ho - Hc in minutes of arc.
        check(abs(s["interceptNm"] - (s["hoDeg"] - s["hcDeg"]) * 60) < 0.05,
              f"line {r['line']}: interceptNm {s['interceptNm']} is not Ho - Hc")
        check(s["toward"] == (s["interceptNm"] > 0), f"line {r['line']}: toward and the sign")
        signs.add(s["interceptNm"] > 0)
    check(signs == {True, False}, "the example has lines toward and away")
    gpx = os.path.join(work, "fix.gpx")
    status, _, err = run("fix", log, "--gpx=" + gpx)
    check(status == 0, f"gpx: {err}")
    tracks = ElementTree.parse(gpx).getroot().findall("{http://www.topografix.com/GPX/1/1}trk")
    checked = 0
    for trk in tracks:
        name = trk.findtext("{http://www.topografix.com/GPX/1/1}name")
        desc = trk.findtext("{http://www.topografix.com/GPX/1/1}desc") or ""
        found = re.search(r"intercept (-?[\d.]+) NM, log line (\d+)", desc)
        if not found:
            continue
        s = sights[int(found.group(2))]
        nm = float(found.group(1))
        check(abs(nm - s["interceptNm"]) <= 0.051, f"GPX {name}: {nm} against {s['interceptNm']}")
        check(name.endswith("T" if s["interceptNm"] >= 0 else "A"), f"GPX {name}: T or A")
        checked += 1
    check(checked == len(sights), f"GPX lines checked {checked} of {len(sights)}")


def main():
    units, names, words = read_vocabulary()
    check_the_list(units, names, words)
    holder = Holder(units, names, words)
    work = tempfile.mkdtemp()
    try:
        hold_outputs(holder, work)
        times_read_by_jq_and_python(holder)
        one_sign_for_the_intercept(work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for f in dict.fromkeys(failures):  # each fault once, however many rows show it
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
