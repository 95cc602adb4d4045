#!/usr/bin/env python3
"""The Polaris tables of a year, read as a navigator reads them.

  polaris_tables_test.py path/to/tabrelix

`tabrelix book --polaris YEAR --format=text` prints the tables (and
--format=json every figure in full); this test
reads them back and works sights with them as a navigator does: LHA Aries
from the almanac's GHA Aries and the longitude, a0 interpolated in LHA
Aries, a1 interpolated in the latitude entered with Ho, a2 for the month;
Lat = Ho - 1 deg + a0 + a1 + a2. The truth it is held to shares nothing with
the tables' code: a latitude drawn at random, the altitude Polaris has there
worked by this file's own spherical formula from the place of Polaris that
`tabrelix almanac` gives for the instant. A few figures are worked by hand
from the almanac's SHA and declination of Polaris by the formula of the
printed tables' explanation. The PDF is read back with pdfinfo, pdffonts
and pdftotext, and the faults of the command line are checked.
"""
import calendar
import datetime
import json
import math
import os
import random
import re
import subprocess
import sys
import tempfile
import unittest

TABRELIX = None
YEAR = 2026
LATITUDES = (0, 10, 20, 30, 40, 45, 50, 55, 60, 62, 64, 66, 68, 70)
MONTHS = ("Jan.", "Feb.", "Mar.", "Apr.", "May", "June", "July", "Aug.", "Sep.", "Oct.",
          "Nov.", "Dec.")


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


def utf8_env():
    return dict(os.environ, LC_ALL="C.UTF-8")


def tables_text(year):
    return run([TABRELIX, "book", "--polaris", str(year), "--format=text"], check=True,
               env=utf8_env()).stdout


def parse_tables(text):
    """{'a0': [360 minutes], 'a1': [36][14], 'a2': [36][12], 'az': [36][14]}."""
    a0 = [None] * 360
    a1 = [[None] * 14 for _ in range(36)]
    a2 = [[None] * 12 for _ in range(36)]
    az = [[None] * 14 for _ in range(36)]
    pages = text.split("FOR LATITUDE AND AZIMUTH")[1:]  # each page's heading starts its part
    assert len(pages) == 3, f"{len(pages)} pages"
    for page, body in enumerate(pages):
        section = None
        for line in body.splitlines():
            words = line.split()
            if not words:
                continue
            if words[0] in ("a0", "a1", "a2", "Azim."):
                section = words[0]
                continue
            first = 12 * page
            if section == "a0" and re.fullmatch(r"\d", words[0]):
                cells = words[1:]
                assert len(cells) == 24, line
                for c in range(12):
                    deg, minutes = int(cells[2 * c]), float(cells[2 * c + 1])
                    a0[(first + c) * 10 + int(words[0])] = 60 * deg + minutes
            elif section in ("a1", "Azim.") and re.fullmatch(r"\d+°", words[0]):
                row = LATITUDES.index(int(words[0][:-1]))
                target = a1 if section == "a1" else az
                for c, cell in enumerate(words[1:]):
                    target[first + c][row] = float(cell)
            elif section == "a2" and words[0] in MONTHS:
                for c, cell in enumerate(words[1:]):
                    a2[first + c][MONTHS.index(words[0])] = float(cell)
    for name, table in (("a0", [a0]), ("a1", a1), ("a2", a2), ("az", az)):
        assert all(v is not None for row in table for v in row), f"{name} not all read"
    return {"a0": a0, "a1": a1, "a2": a2, "az": az}


def polaris_at(when):
    """The almanac's GHA Aries, SHA and declination of Polaris at a datetime (UTC)."""
    done = run([TABRELIX, "almanac", "polaris", "--at", when.strftime("%Y-%m-%dT%H:%M:%SZ"),
                "--format=json"], check=True)
    record = json.loads(done.stdout)
    body = record["bodies"][0]
    return record["ghaAriesDeg"], body["shaDeg"], body["decDeg"]


def figures_in_full(year):
    """{(table, lha, latitude, month): figure} from --format=json."""
    done = run([TABRELIX, "book", "--polaris", str(year), "--format=json"], check=True)
    record = json.loads(done.stdout)
    assert record["year"] == year
    return {(f["record"], f["lhaAriesDeg"], f["latDeg"], f["month"]):
            f["correctionArcmin"] if f["record"] != "azimuth" else f["znDeg"]
            for f in record["figures"]}


def month_middle(year, month):
    first = datetime.datetime(year, month, 1)
    days = calendar.monthrange(year, month)[1]
    return first + datetime.timedelta(days=days / 2)


def altitude(lat, dec, lha):
    r = math.radians
    return math.degrees(math.asin(math.sin(r(lat)) * math.sin(r(dec)) +
                                  math.cos(r(lat)) * math.cos(r(dec)) * math.cos(r(lha))))


def interpolated(xs, ys, x):
    """ys at x, straight between the two rows around it (held at the ends)."""
    if x <= xs[0]:
        return ys[0]
    for i in range(1, len(xs)):
        if x <= xs[i]:
            share = (x - xs[i - 1]) / (xs[i] - xs[i - 1])
            return ys[i - 1] + share * (ys[i] - ys[i - 1])
    return ys[-1]


def latitude_from_tables(t, ho, lha_aries, month):
    """The navigator's working: Ho - 1 deg + a0 + a1 + a2, in degrees."""
    whole = math.floor(lha_aries)
    a0 = t["a0"][whole % 360] + (lha_aries - whole) * (
        t["a0"][(whole + 1) % 360] - t["a0"][whole % 360])
    column = whole // 10
    a1 = interpolated(LATITUDES, t["a1"][column], ho)
    a2 = t["a2"][column][month - 1]
    return ho - 1 + (a0 + a1 + a2) / 60


def q_formula(p, h, lat):
    """The printed tables' correction, in degrees, from p, h and the latitude."""
    r = math.radians
    return -p * math.cos(r(h)) + 0.5 * p * math.sin(r(p)) * math.sin(r(h)) ** 2 * math.tan(r(lat))


class PolarisTablesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tables = parse_tables(tables_text(YEAR))

    def test_latitude_by_the_tables_is_the_true_latitude_at_random_instants(self):
        rng = random.Random(20261225)
        start = datetime.datetime(YEAR, 1, 1)
        worst, cases = 0.0, 150
        for _ in range(cases):
            when = start + datetime.timedelta(seconds=rng.uniform(0, 365 * 86400))
            lat, lon = rng.uniform(0.0, 70.0), rng.uniform(-180.0, 180.0)
            gha_aries, sha, dec = polaris_at(when)
            lha_aries = (gha_aries + lon) % 360
            ho = altitude(lat, dec, lha_aries + sha)
            found = latitude_from_tables(self.tables, ho, lha_aries, when.month)
            error = abs(found - lat) * 60
            worst = max(worst, error)
            self.assertLess(error, 0.3, f"{when} lat {lat:.3f} lon {lon:.3f}: {error:.2f}'")
        print(f"worst of {cases} sights by the tables: {worst:.3f}'", file=sys.stderr)

    def test_figures_worked_by_hand_from_the_almanacs_place(self):
        """The figures in full (JSON) against the printed tables' formula, worked
        here from the almanac's SHA and declination of Polaris at the middle of
        each month, their mean the year's mean place; azimuths by the
        spherical triangle."""
        monthly = [polaris_at(month_middle(YEAR, m))[1:] for m in range(1, 13)]
        sha = sum(s for s, _ in monthly) / 12
        p = 90 - sum(d for _, d in monthly) / 12
        full = figures_in_full(YEAR)
        near = lambda key, worked: self.assertAlmostEqual(full[key], worked, delta=1e-6, msg=key)
        for lha in (0, 47, 133, 222, 359):
            near(("a0", lha, None, None), 58.8 + 60 * q_formula(p, lha + sha, 50))
        for column, lat in ((0, 0), (8, 70), (20, 50), (31, 62)):
            h = 10 * column + 5 + sha
            near(("a1", 10 * column + 5, lat, None),
                 0.6 + 60 * (q_formula(p, h, lat) - q_formula(p, h, 50)))
        for column, month in ((3, 1), (17, 6), (35, 12)):
            s_now, d_now = monthly[month - 1]
            h_mean, h_now = 10 * column + 5 + sha, 10 * column + 5 + s_now
            near(("a2", 10 * column + 5, None, month),
                 0.6 + 60 * (q_formula(90 - d_now, h_now, 50) - q_formula(p, h_mean, 50)))
        for column, lat in ((2, 40), (10, 70), (27, 60)):
            phi, h = math.radians(lat), math.radians(10 * column + 5 + sha)
            dec = math.radians(90 - p)
            z = math.degrees(math.atan2(-math.sin(h) * math.cos(dec),
                                        math.cos(phi) * math.sin(dec) -
                                        math.sin(phi) * math.cos(dec) * math.cos(h))) % 360
            near(("azimuth", 10 * column + 5, lat, None), z)

    def test_the_text_prints_every_figure_rounded_once_to_the_tenth(self):
        full, t = figures_in_full(YEAR), self.tables
        tenth = lambda x: math.floor(x * 10 + 0.5) / 10
        self.assertEqual(len(full), 360 + 36 * (14 + 12 + 14))
        for (table, lha, lat, month), value in full.items():
            if table == "a0":
                printed = t["a0"][int(lha)]
            else:
                column = int(lha) // 10
                printed = {"a1": lambda: t["a1"][column][LATITUDES.index(lat)],
                           "a2": lambda: t["a2"][column][month - 1],
                           "azimuth": lambda: t["az"][column][LATITUDES.index(lat)]}[table]()
            wanted = tenth(value) % 360 if table == "azimuth" else tenth(value)
            self.assertAlmostEqual(printed, wanted, delta=1e-9, msg=(table, lha, lat, month))
        csv_rows = run([TABRELIX, "book", "--polaris", str(YEAR), "--format=csv"],
                       check=True).stdout.splitlines()
        self.assertEqual(csv_rows[0], "record,lha_aries_deg,lat_deg,month,correction_arcmin,"
                                      "zn_deg")
        self.assertEqual(len(csv_rows), 1 + len(full))

    def test_every_correction_is_positive(self):
        t = self.tables
        self.assertGreater(min(t["a0"]), 0)
        for name in ("a1", "a2"):
            self.assertGreater(min(min(column) for column in t[name]), 0, name)

    def test_the_pdf_holds_the_same_tables_on_three_pages_in_the_books_look(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "polaris.pdf")
            done = run([TABRELIX, "book", "--polaris", str(YEAR), path])
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertEqual(done.stdout, "")
            info = run(["pdfinfo", path], check=True).stdout
            self.assertRegex(info, r"Pages:\s+3\n")
            self.assertIn("(A4)", info)
            self.assertIn(f"Polaris tables for {YEAR}", info)
            fonts = run(["pdffonts", path], check=True).stdout.splitlines()[2:]
            self.assertTrue(fonts and all(" yes " in f for f in fonts), fonts)
            text = run(["pdftotext", "-layout", path, "-"], check=True).stdout
            self.assertEqual(parse_tables(text), self.tables)
            self.assertIn(f"POLARIS TABLES, {YEAR}", text)
            self.assertIn("Latitude = Ho \u2212 1\u00b0 + a0 + a1 + a2", text)
            letter = os.path.join(folder, "letter.pdf")
            self.assertEqual(run([TABRELIX, "book", "--polaris", "2100", "--paper", "letter",
                                  letter]).returncode, 0)
            self.assertIn("(letter)", run(["pdfinfo", letter], check=True).stdout)

    def test_bad_arguments_are_refused_with_status_2_and_nothing_written(self):
        cases = (
            (["--polaris", "1959", "--format=text"], "1960 to 2240"),
            (["--polaris", "2241", "x.pdf"], "1960 to 2240"),
            (["--polaris", "1700", "x.pdf"], "1960 to 2240"),
            (["--polaris", "2026.5", "--format=text"], "1960 to 2240"),
            (["--polaris", "soon", "x.pdf"], "invalid --polaris 'soon'"),
            (["--polaris", "2026", "--edition", "5", "x.pdf"], "--edition"),
            (["--polaris", "2026", "--extra-decimal", "x.pdf"], "--extra-decimal"),
            (["--format=text", "x.pdf"], "for the Polaris tables (--polaris YEAR) or the voyage book"),
            (["--polaris", "2026", "--format=text", "x.pdf"], "standard output"),
            (["--polaris", "2026", "--format=json", "--paper=letter"], "--paper"),
            (["--polaris", "2026", "--format=xml"], "invalid --format 'xml'"),
            (["--polaris", "2026"], "missing the PDF file"),
        )
        with tempfile.TemporaryDirectory() as folder:
            for words, said in cases:
                with self.subTest(words=words):
                    done = run([TABRELIX, "book", *words], cwd=folder)
                    self.assertEqual(done.returncode, 2, done.stderr)
                    self.assertEqual(done.stdout, "")
                    self.assertIn(said, done.stderr)
                    self.assertIn("Try 'tabrelix book --help'", done.stderr)
            self.assertEqual(os.listdir(folder), [])


if __name__ == "__main__":
    TABRELIX = os.path.abspath(sys.argv.pop(1))
    unittest.main()
