#!/usr/bin/env python3
"""The voyage book read back by poppler's pdftotext, figure by figure.

  voyage_book_test.py path/to/tabrelix

Every figure of a sampled day's two pages (the hourly GHA and Dec of Aries,
the Sun, the Moon with v, d and HP, and the planets with v, d and HP; the
stars; SD, the equation of time, the meridian passages, the Moon's age and
phase; twilight, rising and setting at every latitude) is set against
`tabrelix almanac --day` in full precision: each printed figure must be the
almanac's rounded to the printed 0.1', each time the almanac's to the
minute. `--voyage --format` must give the very records of `almanac --day`,
and the bad arguments of --voyage their status and words.
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

TABRELIX = None
FROM, TO = "2026-06-20", "2026-06-22"
SAMPLED = "2026-06-21"  # the middle day: its pages are the 6th and 7th
HALF_TENTH = 0.05 + 1e-6  # a figure printed to 0.1' is within this of the exact one


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


ANGLE = re.compile(r"^(\d+)°(\d+\.\d)'$")


def angle(token):
    m = ANGLE.match(token)
    assert m, f"not an angle: {token!r}"
    return int(m.group(1)) + float(m.group(2)) / 60


def signed(name, token):
    return angle(token) * (-1 if name == "S" else 1)


def arcmin_apart(a, b, turn=False):
    d = (a - b) * 60
    if turn:
        d = (d + 180 * 60) % (360 * 60) - 180 * 60
    return abs(d)


def pdf_page_lines(path, page):
    text = run(["pdftotext", "-layout", "-f", str(page), "-l", str(page), path, "-"],
               check=True).stdout
    return text.splitlines()


def hour_rows(lines):
    """The 24 rows of the hours: {hour: tokens after the hour}."""
    rows = {}
    for line in lines:
        t = line.split()
        if len(t) > 3 and re.fullmatch(r"\d\d", t[0]) and "°" in t[1]:
            rows[int(t[0])] = t[1:]
    assert sorted(rows) == list(range(24)), sorted(rows)
    return rows


def named_d(dec_deg, d):
    return -d if dec_deg < 0 else d


def same_minute(printed, iso):
    """Whether a time printed to the minute is the ISO time (itself to the
    second) rounded: within half a minute and the half second of the ISO
    time's own rounding."""
    h, m, s = (int(x) for x in iso[11:19].split(":"))
    ph, pm = (int(x) for x in printed.split(":"))
    return abs(ph * 60 + pm - (h * 60 + m + s / 60)) <= 0.5 + 0.5 / 60 + 1e-9


class DailyPages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.pdf = os.path.join(cls.folder.name, "voyage.pdf")
        done = run([TABRELIX, "book", "--voyage", FROM, TO, cls.pdf])
        assert done.returncode == 0, done.stderr
        day = json.loads(run([TABRELIX, "almanac", "--day", SAMPLED, "--format=json"],
                             check=True).stdout)
        cls.day = day
        cls.hourly = {(r["body"], int(r["timeUtc"][11:13])): r for r in day["hourly"]}
        planets_page, sun_page = cls.day_pages(SAMPLED)
        cls.left = pdf_page_lines(cls.pdf, planets_page)
        cls.right = pdf_page_lines(cls.pdf, sun_page)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    @classmethod
    def day_pages(cls, date):
        """The pages of a day, found by its running head: the left one even."""
        y, m, d = (int(x) for x in date.split("-"))
        months = ["January", "February", "March", "April", "May", "June", "July", "August",
                  "September", "October", "November", "December"]
        head = f"{y} {months[m - 1]} {d} ("
        text = run(["pdftotext", "-layout", cls.pdf, "-"], check=True).stdout
        pages = [i + 1 for i, p in enumerate(text.split("\f")) if head in p]
        assert len(pages) == 2 and pages[0] % 2 == 0, pages
        return pages

    def check(self, printed, exact, what, turn=False):
        self.assertLessEqual(arcmin_apart(printed, exact, turn), HALF_TENTH,
                             f"{what}: printed {printed}, almanac {exact}")

    def check_tenths(self, token, exact, what):
        self.assertAlmostEqual(float(token), exact, delta=HALF_TENTH, msg=what)

    def test_sun_and_moon_hour_by_hour(self):
        for h, t in hour_rows(self.right).items():
            sun, moon = self.hourly[("Sun", h)], self.hourly[("Moon", h)]
            self.check(angle(t[0]), sun["ghaDeg"], f"Sun GHA {h}h", turn=True)
            self.check(signed(t[1], t[2]), sun["decDeg"], f"Sun Dec {h}h")
            self.check(angle(t[3]), moon["ghaDeg"], f"Moon GHA {h}h", turn=True)
            self.check_tenths(t[4], moon["vArcminPerHour"], f"Moon v {h}h")
            self.check(signed(t[5], t[6]), moon["decDeg"], f"Moon Dec {h}h")
            self.check_tenths(t[7], named_d(moon["decDeg"], moon["dArcminPerHour"]), f"Moon d {h}h")
            self.check_tenths(t[8], moon["horizontalParallaxArcmin"], f"Moon HP {h}h")

    def test_aries_and_planets_hour_by_hour(self):
        names = ("Venus", "Mars", "Jupiter", "Saturn")
        for h, t in hour_rows(self.left).items():
            self.check(angle(t[0]), self.hourly[("Aries", h)]["ghaDeg"], f"Aries {h}h", turn=True)
            for k, name in enumerate(names):
                r = self.hourly[(name, h)]
                self.check(angle(t[1 + 3 * k]), r["ghaDeg"], f"{name} GHA {h}h", turn=True)
                self.check(signed(t[2 + 3 * k], t[3 + 3 * k]), r["decDeg"], f"{name} Dec {h}h")
        rates = next(l for l in self.left if l.strip().startswith("v "))
        vd = re.findall(r"v ([+-]?\d+\.\d)\s+d ([+-]?\d+\.\d)", rates)
        hps = re.findall(r"HP (\d+\.\d)", next(l for l in self.left if "HP" in l))
        self.assertEqual(len(vd), 4)
        for k, name in enumerate(names):
            noon = self.hourly[(name, 12)]
            self.check_tenths(vd[k][0], noon["vArcminPerHour"], f"{name} v")
            self.check_tenths(vd[k][1], named_d(noon["decDeg"], noon["dArcminPerHour"]), f"{name} d")
            self.check_tenths(hps[k], noon["horizontalParallaxArcmin"], f"{name} HP")

    def test_stars(self):
        stars = {s["body"]: s for s in self.day["stars"]}
        found = 0
        for line in self.left:
            for m in re.finditer(r"([A-Z][A-Za-z.' ]+?)\s+(\d+°\d+\.\d')\s+([NS])\s+(\d+°\d+\.\d')",
                                 line):
                name = m.group(1).strip()
                self.assertIn(name, stars)
                self.check(angle(m.group(2)), stars[name]["shaDeg"], f"{name} SHA", turn=True)
                self.check(signed(m.group(3), m.group(4)), stars[name]["decDeg"], f"{name} Dec")
                found += 1
        self.assertEqual(found, 58)

    def test_semi_diameters_equation_of_time_passages_and_the_moon(self):
        text = "\n".join(self.right)
        sun_noon, moon_noon = self.hourly[("Sun", 12)], self.hourly[("Moon", 12)]
        m = re.search(r"Sun\s+SD (\d+\.\d)\s+v ([+-]?\d+\.\d)\s+d ([+-]?\d+\.\d)\s+Moon\s+SD (\d+\.\d)",
                      text)
        self.check_tenths(m.group(1), sun_noon["semiDiameterArcmin"], "Sun SD")
        self.check_tenths(m.group(2), sun_noon["vArcminPerHour"], "Sun v")
        self.check_tenths(m.group(3), named_d(sun_noon["decDeg"], sun_noon["dArcminPerHour"]), "Sun d")
        self.check_tenths(m.group(4), moon_noon["semiDiameterArcmin"], "Moon SD")
        eot = re.search(r"00h ([+-])(\d\d):(\d\d)\s+12h ([+-])(\d\d):(\d\d)", text)
        for k, row in enumerate(self.day["equationOfTime"]):
            sign, mm, ss = eot.group(1 + 3 * k), int(eot.group(2 + 3 * k)), int(eot.group(3 + 3 * k))
            printed = (mm * 60 + ss) * (-1 if sign == "-" else 1)
            self.assertLessEqual(abs(printed - row["equationOfTimeS"]), 0.5 + 1e-6)
        passages = {(p["body"], p["event"]): p for p in self.day["meridianPassages"]}
        m = re.search(r"Sun (\d\d:\d\d)\s+Moon upper (\d\d:\d\d)\s+lower (\d\d:\d\d)", text)
        self.assertTrue(same_minute(m.group(1), passages[("Sun", "upperTransit")]["timeUtc"]))
        self.assertTrue(same_minute(m.group(2), passages[("Moon", "upperTransit")]["timeUtc"]))
        self.assertTrue(same_minute(m.group(3), passages[("Moon", "lowerTransit")]["timeUtc"]))
        left = "\n".join(self.left)
        for name in ("Aries", "Venus", "Mars", "Jupiter", "Saturn"):
            printed = re.search(name + r" (\d\d:\d\d)", left).group(1)
            self.assertTrue(same_minute(printed, passages[(name, "upperTransit")]["timeUtc"]), name)
        m = re.search(r"Moon's age (\d+) d, (\d+)% lit, (waxing|waning)", text)
        self.assertEqual(int(m.group(1)), round(self.day["moonAgeDays"]))
        self.assertEqual(int(m.group(2)), round(100 * self.day["illuminatedFraction"]))
        self.assertEqual(m.group(3) == "waxing", self.day["waxing"])

    def test_twilight_rising_and_setting_to_the_minute(self):
        events = ("nauticalTwilightBegins", "civilTwilightBegins", "sunrise", "sunset",
                  "civilTwilightEnds", "nauticalTwilightEnds", "moonrise", "moonset")
        twilight = {"nauticalTwilightBegins", "civilTwilightBegins", "civilTwilightEnds",
                    "nauticalTwilightEnds"}
        by = {(p["latDeg"], p["event"]): p for p in self.day["phenomena"]}
        marks = {"alwaysAbove": ("////", "above"), "alwaysBelow": ("below", "below"),
                 "notThisDay": ("--:--", "--:--")}
        rows = 0
        for line in self.right:
            m = re.match(r"^\s*(\d+)°([NS]?)\s+(.*)$", line)
            if not m or ":" not in line and "above" not in line and "below" not in line:
                continue
            lat = int(m.group(1)) * (-1 if m.group(2) == "S" else 1)
            cells = m.group(3).split()
            self.assertEqual(len(cells), 8, line)
            for event, cell in zip(events, cells):
                p = by[(float(lat), event)]
                if p["state"] == "at":
                    self.assertTrue(same_minute(cell, p["timeUtc"]), f"{event} at {lat}: {cell}")
                else:
                    expected = marks[p["state"]][0 if event in twilight else 1]
                    self.assertEqual(cell, expected, f"{event} at {lat}")
            rows += 1
        self.assertEqual(rows, 31)


class VoyageData(unittest.TestCase):
    def test_the_same_records_as_almanac_day(self):
        days = json.loads(run([TABRELIX, "book", "--voyage", FROM, TO, "--format=json"],
                              check=True).stdout)["days"]
        self.assertEqual([d["date"] for d in days], [FROM, SAMPLED, TO])
        for d in days:
            alone = json.loads(run([TABRELIX, "almanac", "--day", d["date"], "--format=json"],
                                   check=True).stdout)
            self.assertEqual(d, alone)
        csv = run([TABRELIX, "book", "--voyage", SAMPLED, SAMPLED, "--format=csv"], check=True)
        self.assertEqual(csv.stdout, run([TABRELIX, "almanac", "--day", SAMPLED, "--format=csv"],
                                         check=True).stdout)
        text = run([TABRELIX, "book", "--voyage", FROM, TO, "--format=text"], check=True).stdout
        self.assertEqual(text.count("Daily page 2026-06-2"), 3)

    def test_bad_arguments(self):
        cases = (
            (["--voyage", FROM, "x.pdf"], "invalid --voyage TO 'x.pdf'"),
            (["--voyage", FROM], "missing the date TO"),
            (["--voyage", "2026-13-01", TO, "x.pdf"], "invalid --voyage FROM '2026-13-01'"),
            (["--voyage", TO, FROM, "x.pdf"], "is before FROM"),
            (["--voyage", "2026-01-01", "2027-01-02", "x.pdf"], "at most 366"),
            (["--voyage", "2399-12-31", "2399-12-31", "x.pdf"], "2399-12-30"),
            (["--voyage", FROM, TO, "--polaris", "2026", "x.pdf"], "give one of them"),
            (["--voyage", FROM, TO, "--format=csv", "x.pdf"], "extra operand 'x.pdf'"),
            (["--voyage", FROM, TO, "--format=csv", "--edition=5"], "--edition"),
            (["--voyage", FROM, TO], "missing the PDF file"),
        )
        with tempfile.TemporaryDirectory() as folder:
            for words, said in cases:
                with self.subTest(words=words):
                    done = run([TABRELIX, "book", *words], cwd=folder)
                    self.assertEqual(done.returncode, 2, done.stderr)
                    self.assertIn(said, done.stderr)
                    self.assertEqual(done.stdout, "")
                    self.assertEqual(os.listdir(folder), [])


if __name__ == "__main__":
    TABRELIX = os.path.abspath(sys.argv.pop(1))
    unittest.main()
