#!/usr/bin/env python3
"""Sights worked from the voyage book's pages alone, against tabrelix fix.

  worked_from_book_test.py path/to/tabrelix

The book of a passage is read back by poppler's pdftotext, and random
sights of the Sun, the Moon, the planets and the stars over the passage are
worked as a navigator works them with the printed book and a pencil: the
hour's GHA and Dec from the daily page, the increment and the v or d
correction from the increments pages, dip and the altitude corrections from
the correction tables, then the H.O. 208 working (Table I's b, A, C and Z',
Table II's B and D, Hc from A + B and Z" from C + D, named by the rules)
from the DR's assumed position. Each sight's Ho, GHA, Dec and intercept
must agree with `tabrelix fix --single-pass` of the same sights within the
printed almanac's rounding (0.2' for GHA and Dec, 0.3' for Ho), its
intercept within 0.5', and its line of position within 0.5 NM. A page
whose figure is wrong by more than its rounding makes a sight fail.
"""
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
FROM, TO = "2026-03-09", "2026-03-11"
SIGHTS = 48
SEED = 20260309
PLANETS = ("Venus", "Mars", "Jupiter", "Saturn")
STARS = ("Sirius", "Canopus", "Arcturus", "Vega", "Capella", "Rigel", "Procyon", "Betelgeuse",
         "Altair", "Aldebaran", "Spica", "Antares", "Pollux", "Fomalhaut", "Deneb", "Regulus",
         "Achernar", "Hadar", "Acrux", "Dubhe", "Alphard", "Kochab", "Enif", "Diphda")


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


ANGLE = r"(\d+)°(\d\d\.\d)'"


def angle(token):
    m = re.fullmatch(ANGLE, token)
    assert m, f"not an angle: {token!r}"
    return int(m.group(1)) + float(m.group(2)) / 60


def tenths(token):
    return float(token)


class Book:
    """What the pages say, read from pdftotext's text of each page."""

    def __init__(self, pdf):
        pages = run(["pdftotext", "-layout", pdf, "-"], check=True).stdout.split("\f")
        self.days, self.increments, self.corrections = {}, {}, {}
        self.table1, self.table2 = {}, {}
        altitude_lines = []
        for page in pages:
            lines = page.splitlines()
            head = lines[0] if lines else ""
            m = re.match(r"(\d{4}) (\w+) (\d+) \(\w+\)", head)
            if m:
                self.read_day(m, head, lines)
            elif head.startswith("INCREMENTS AND CORRECTIONS"):
                self.read_increments(lines)
            elif head.startswith("ALTITUDE CORRECTIONS"):
                altitude_lines += lines[1:]
            elif re.match(r"TABLE I\s+Latitudes 0°", head):
                self.read_table1(head, lines)
            elif head.startswith("TABLE II "):
                self.read_table2(head, lines)
        self.read_altitude(altitude_lines)
        assert len(self.increments) == 60 and len(self.table1) == 90 and len(self.table2) == 90

    MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August",
              "September", "October", "November", "December"]

    def read_day(self, m, head, lines):
        date = f"{m.group(1)}-{self.MONTHS.index(m.group(2)) + 1:02d}-{int(m.group(3)):02d}"
        day = self.days.setdefault(date, {})
        rows = {}
        for line in lines:
            t = line.split()
            if len(t) > 3 and re.fullmatch(r"\d\d", t[0]) and "°" in t[1]:
                rows[int(t[0])] = t[1:]
        text = "\n".join(lines)
        if "Sun, Moon" in head:
            for h, t in rows.items():
                day[("Sun", h)] = {"gha": angle(t[0]), "dec": self.dec(t[1], t[2])}
                day[("Moon", h)] = {"gha": angle(t[3]), "v": tenths(t[4]),
                                    "dec": self.dec(t[5], t[6]), "d": tenths(t[7]),
                                    "hp": tenths(t[8])}
            sd = re.search(r"Sun\s+SD (\d+\.\d)\s+v ([+-]?\d+\.\d)\s+d ([+-]?\d+\.\d)", text)
            day["Sun"] = {"sd": sd.group(1), "v": tenths(sd.group(2)), "d": tenths(sd.group(3))}
        else:
            vd = re.findall(r"v ([+-]?\d+\.\d)\s+d ([+-]?\d+\.\d)", text)
            hp = re.findall(r"HP (\d+\.\d)", text)
            for k, name in enumerate(PLANETS):
                day[name] = {"v": tenths(vd[k][0]), "d": tenths(vd[k][1]), "hp": tenths(hp[k])}
            for h, t in rows.items():
                day[("Aries", h)] = {"gha": angle(t[0])}
                for k, name in enumerate(PLANETS):
                    day[(name, h)] = {"gha": angle(t[1 + 3 * k]),
                                      "dec": self.dec(t[2 + 3 * k], t[3 + 3 * k])}
            for s in re.finditer(r"([A-Z][A-Za-z.' ]+?)\s+" + ANGLE + r"\s+([NS])\s+" + ANGLE, text):
                sha = int(s.group(2)) + float(s.group(3)) / 60
                dec = (int(s.group(5)) + float(s.group(6)) / 60) * (-1 if s.group(4) == "S" else 1)
                day[s.group(1).strip()] = {"sha": sha, "dec": dec}

    @staticmethod
    def dec(name, token):
        return angle(token) * (-1 if name == "S" else 1)

    def read_increments(self, lines):
        minute = int(re.search(r"(\d+)m\s*$", lines[0]).group(1))
        inc, corr = {}, {}
        for line in lines:
            t = line.split()
            if len(t) >= 4 and re.fullmatch(r"\d\d", t[0]) and "°" in t[1]:
                inc[int(t[0])] = tuple(angle(x) * 60 for x in t[1:4])
                for g in range(4, len(t), 3):
                    corr[round(float(t[g]) * 10)] = (float(t[g + 1]), float(t[g + 2]))
        assert sorted(inc) == list(range(61)) and len(corr) == 200, (minute, len(corr))
        self.increments[minute] = (inc, corr)

    def read_table1(self, head, lines):
        t = int(re.search(r"t = (\d+)°\s*$", head).group(1))
        rows = {}
        for line in lines[1:]:
            k = line.split()
            if len(k) == 7 and k[0] == k[6] and k[0].isdigit():
                rows[int(k[0])] = {"b": int(k[1]) + float(k[2]) / 60, "A": int(k[3]),
                                   "C": int(k[4]), "Z'": float(k[5])}
        assert len(rows) == 66, (t, len(rows))
        self.table1[t] = rows

    def read_table2(self, head, lines):
        n = int(re.search(r"d\+b = (\d+)° down", head).group(1))
        rows = {}
        for line in lines[1:]:
            k = line.split()
            if len(k) == 5 and k[0].isdigit() and k[4].isdigit() and int(k[0]) + int(k[4]) == 60:
                rows[int(k[0])] = {"B": int(k[1]), "D": int(k[2])}
        assert sorted(rows) == list(range(61)), (n, sorted(rows))
        self.table2[n] = rows

    def read_altitude(self, lines):
        section = None
        self.stars, self.dip, self.sun, self.moon_main, self.moon_hp = [], [], {}, {}, {}
        self.air_t, self.air_p, self.parallax = {}, {}, {}
        columns = []
        for line in lines:
            for name in ("STARS AND PLANETS", "DIP", "THE SUN", "THE MOON, main",
                         "THE MOON, HP", "ADDITIONAL", "PLANETS' PARALLAX"):
                if line.strip().startswith(name):
                    section, columns = name, []
            t = line.split()
            if not t:
                continue
            if section == "STARS AND PLANETS":
                for m in re.finditer(ANGLE + r"\s+" + ANGLE + r"\s+([+-]?\d+\.\d)", line):
                    self.stars.append((int(m.group(1)) + float(m.group(2)) / 60, float(m.group(5))))
            elif section == "DIP":
                for m in re.finditer(r"(\d+\.\d)-\s*(\d+\.\d) m\s+\d+-\s*\d+ ft\s+([+-]?\d+\.\d)", line):
                    self.dip.append((float(m.group(1)), float(m.group(3))))
            elif section == "THE SUN":
                if "SD" in t and not columns:
                    columns = re.findall(r"SD (\d+\.\d)", line)
                m = re.match(r"\s*" + ANGLE + r"\s+" + ANGLE + r"((\s+[+-]?\d+\.\d)+)\s*$", line)
                if m:
                    values = [float(x) for x in m.group(5).split()]
                    for k, sd in enumerate(columns):
                        self.sun.setdefault(sd, []).append(
                            (int(m.group(1)) + float(m.group(2)) / 60, values[2 * k], values[2 * k + 1]))
            elif section == "THE MOON, main":
                m = re.match(r"\s*(\d+)°((\s+[+-]?\d+\.\d)+)\s*$", line)
                if m:
                    for k, v in enumerate(m.group(2).split()):
                        self.moon_main[int(m.group(1)) * 60 + 5 * k] = float(v)
            elif section == "THE MOON, HP":
                bands = re.findall(r"(\d+)-(\d+)°", line)
                if bands:
                    columns = [int(a) for a, _ in bands]
                m = re.match(r"\s*(\d\d\.\d)((\s+[+-]?\d+\.\d)+)\s*$", line)
                if m:
                    values = [float(x) for x in m.group(2).split()]
                    for k, band in enumerate(columns):
                        self.moon_hp[(round(float(m.group(1)) * 10), band)] = (values[2 * k], values[2 * k + 1])
            elif section == "ADDITIONAL":
                if re.search(r"-20C", line):
                    columns, target = [int(x) for x in re.findall(r"(-?\d+)C", line)], self.air_t
                elif "hPa" in line:
                    columns, target = [int(x) for x in re.findall(r"\b(\d{3,4})\b", line)], self.air_p
                m = re.match(r"\s*(\d+)°((\s+[+-]?\d+\.\d)+)\s*$", line)
                if m:
                    for c, v in zip(columns, m.group(2).split()):
                        target[(int(m.group(1)), c)] = float(v)
            elif section == "PLANETS' PARALLAX":
                m = re.match(r"\s*(\d+)°((\s+[+-]?\d+\.\d)+)\s*$", line)
                if m:
                    for k, v in enumerate(m.group(2).split()):
                        self.parallax[(int(m.group(1)), k + 1)] = float(v)
        self.stars.sort()
        self.dip.sort()
        for rows in self.sun.values():
            rows.sort()
        assert self.stars and self.dip and self.sun and len(self.moon_main) > 800
        assert len(self.moon_hp) == 76 * 45 and self.air_t and self.air_p and self.parallax

    # --- looking up as a navigator does ---
    @staticmethod
    def critical(rows, x):
        """The figure of the last row whose argument is at or below x."""
        found = rows[0][1:]
        for r in rows:
            if r[0] <= x + 1e-9:
                found = r[1:]
        return found

    def increment(self, column, minute, second):
        return self.increments[minute][0][second][column]

    def correction(self, v, minute, second):
        """The v or d correction, with v's sign."""
        c = self.increments[minute][1][round(abs(v) * 10)][0 if second < 30 else 1]
        return math.copysign(c, v) if v else 0.0


def nearest(values, x):
    return min(values, key=lambda v: (abs(v - x), v))


def work_sight(book, sight, settings, dr):
    """The sight worked from the pages: GHA, Dec, Ho, Hc, Zn, intercept, AP."""
    date, clock = sight["time"][:10], sight["time"][11:19]
    h, m, s = (int(x) for x in clock.split(":"))
    day, body = book.days[date], sight["body"]

    def hourly(name):
        return day[(name, h)]

    if body in ("Sun", "Moon") or body in PLANETS:
        row = hourly(body)
        rates = row if body == "Moon" else day[body]
        column = 2 if body == "Moon" else 0
        gha = row["gha"] * 60 + book.increment(column, m, s) + book.correction(rates["v"], m, s)
        d_north = rates["d"] if row["dec"] >= 0 else -rates["d"]
        dec = row["dec"] * 60 + book.correction(d_north, m, s)
    else:
        star = day[body]
        gha = hourly("Aries")["gha"] * 60 + book.increment(1, m, s) + star["sha"] * 60
        dec = star["dec"] * 60
    gha, dec = (gha / 60) % 360, dec / 60
    # Ho.
    ha = sight["hs"] - settings["ie"] / 60 + book.critical(book.dip, settings["eye"])[0] / 60
    ha = round(ha * 600) / 600  # Ha to 0.1', as the navigator has it
    ha_row = nearest([k for k, _ in book.air_t], ha)
    air = (book.air_t[(ha_row, nearest([c for r, c in book.air_t if r == ha_row], settings["temp"]))]
           + book.air_p[(ha_row, nearest([c for r, c in book.air_p if r == ha_row], settings["pressure"]))])
    if body == "Sun":
        lower, upper = book.critical(book.sun[day["Sun"]["sd"]], ha)
        corr = lower if sight["limb"] == "lower" else upper
    elif body == "Moon":
        main = book.moon_main[nearest(list(book.moon_main), ha * 60)]
        band = int(ha // 2) * 2
        hp_l, hp_u = book.moon_hp[(round(hourly("Moon")["hp"] * 10), band)]
        corr = main + hp_l if sight["limb"] == "lower" else main - 30 + hp_u
    else:
        corr = book.critical(book.stars, ha)[0]
        if body in ("Venus", "Mars"):
            hp = round(day[body]["hp"] * 10)
            if hp:
                corr += book.parallax[(nearest(range(0, 91, 10), ha), min(hp, 6))]
    ho = ha + (corr + air) / 60
    hc, zn, ap = reduce_by_tables(book, gha, dec, dr)
    return {"gha": gha, "dec": dec, "ho": ho, "hc": hc, "zn": zn, "ap": ap,
            "intercept": (ho - hc) * 60}


def reduce_by_tables(book, gha, dec, dr):
    """H.O. 208 from the DR's assumed position, with Tables I and II."""
    lat_name = "N" if dr[0] >= 0 else "S"
    ap_lat = math.floor(dr[0] + 0.5)
    lha_dr = (gha + dr[1]) % 360
    lha = math.floor(lha_dr + 0.5) % 360
    ap_lon = dr[1] + (math.floor(lha_dr + 0.5) - lha_dr)
    t = lha if lha <= 180 else 360 - lha
    lower_quadrants = 90 < lha < 270
    t_page = 180 - t if t >= 90 else t
    row = book.table1[t_page][abs(ap_lat)]
    b_name = ("S" if lat_name == "N" else "N") if lower_quadrants else lat_name
    dec_name = "N" if dec >= 0 else "S"
    b, d = row["b"], abs(dec)
    if b_name == dec_name:
        dpb, dpb_name = b + d, b_name
    elif d >= b:
        dpb, dpb_name = d - b, dec_name
    else:
        dpb, dpb_name = b - d, b_name
    dpb = round(dpb * 600) / 600  # to 0.1'
    entry = 180 - dpb if dpb > 90 else dpb
    big_b = round(column_at(book, "B", entry))
    hc = angle_where(book, "B", row["A"] + big_b)
    hc = round(hc * 600) / 600
    positive = dpb_name == lat_name
    hc = hc if positive else -hc
    # Z" from C + D, D read at d+b (its log cotangent, 10000 added when negative).
    big_d = round(column_at(book, "D", entry))
    c_plus_d = row["C"] + big_d
    if c_plus_d > 10000:
        c_plus_d -= 10000
    if c_plus_d > 5000:
        z2 = round(angle_where(book, "D", 10000 - c_plus_d) * 60) / 60
    else:
        z2 = 90 - round(angle_where(book, "D", c_plus_d) * 60) / 60
    z2 = round(abs(z2) * 10) / 10
    z2_name = dpb_name if dpb <= 90 else ("S" if dpb_name == "N" else "N")
    z1 = row["Z'"]
    if b_name == z2_name:
        z = z1 + z2
    else:
        z = abs(z2 - z1)
    if not positive:
        z = 180 - z
    east = lha > 180
    if lat_name == "N":
        zn = z if east else 360 - z
    else:
        zn = 180 - z if east else 180 + z
    return hc, zn % 360, (ap_lat, ap_lon)


def column_at(book, column, deg):
    """A Table II column at an angle to 0.1', interpolated between its minutes."""
    whole = int(deg)
    minutes = (deg - whole) * 60
    m = int(minutes + 1e-9)
    page = book.table2[min(whole, 89)]
    if whole == 90:
        return page[60][column]
    lo, hi = page[m][column], page[min(m + 1, 60)][column]
    return lo + (minutes - m) * (hi - lo)


def angle_where(book, column, value):
    """The angle (0 to 90 degrees) at which a Table II column, read down, takes
    `value`, interpolated between its minutes: Hc from A + B, Z" from D."""
    best = None
    for n in range(90):
        page = book.table2[n]
        for m in range(60):
            a, b = page[m][column], page[m + 1][column]
            if column == "D":
                a, b = (x if x < 5000 else x - 10000 for x in (a, b))
            if min(a, b) <= value <= max(a, b):
                frac = 0 if a == b else (value - a) / (b - a)
                return n + (m + frac) / 60
            gap = min(abs(a - value), abs(b - value))
            if best is None or gap < best[0]:
                best = (gap, n + m / 60)
    return best[1]


def lop_distance(book_sight, fix_sight):
    """How far apart the two lines of position lie, NM, measured along the
    fix's azimuth at the fix's intercept point (a local flat frame)."""
    def point(ap, zn, intercept):
        lat, lon = ap
        north = intercept * math.cos(math.radians(zn))
        east = intercept * math.sin(math.radians(zn))
        return lat * 60 + north, lon * 60 * math.cos(math.radians(lat)) + east
    lat0 = fix_sight["ap"]["latDeg"]
    p_fix = point((fix_sight["ap"]["latDeg"], fix_sight["ap"]["lonDeg"]), fix_sight["znDeg"],
                  fix_sight["interceptNm"])
    ap = book_sight["ap"]
    p_book = point((ap[0], ap[1]), book_sight["zn"], book_sight["intercept"])
    # both points in the frame of the fix's AP latitude
    p_book = (p_book[0], ap[1] * 60 * math.cos(math.radians(lat0)) +
              book_sight["intercept"] * math.sin(math.radians(book_sight["zn"])))
    zn = math.radians(fix_sight["znDeg"])
    return abs((p_book[0] - p_fix[0]) * math.cos(zn) + (p_book[1] - p_fix[1]) * math.sin(zn))


def altitude(gha, dec, lat, lon):
    lha = math.radians(gha + lon)
    lat, dec = math.radians(lat), math.radians(dec)
    return math.degrees(math.asin(math.sin(lat) * math.sin(dec) +
                                  math.cos(lat) * math.cos(dec) * math.cos(lha)))


class WorkedFromTheBook(unittest.TestCase):
    def test_sights_worked_from_the_pages_agree_with_the_fix(self):
        rng = random.Random(SEED)
        with tempfile.TemporaryDirectory() as folder:
            pdf = os.path.join(folder, "voyage.pdf")
            made = run([TABRELIX, "book", "--voyage", FROM, TO, pdf])
            self.assertEqual(made.returncode, 0, made.stderr)
            book = Book(pdf)
            worked = 0
            bodies = [("Sun", 8), ("Moon", 10), *((p, 4) for p in PLANETS), ("star", 14)]
            for body, count in bodies:
                for _ in range(count):
                    case = self.make_sight(rng, body, folder)
                    with self.subTest(sight=case["sight"], dr=case["dr"], settings=case["settings"]):
                        self.check_sight(book, case, folder)
                        worked += 1
            self.assertEqual(worked, SIGHTS)

    def make_sight(self, rng, body, folder):
        """A sight of `body` at a random time of the passage from a random DR,
        the body between 12 and 75 degrees high."""
        while True:
            name = rng.choice(STARS) if body == "star" else body
            day = rng.randrange(3)
            t = f"2026-03-{9 + day:02d}T{rng.randrange(24):02d}:{rng.randrange(60):02d}:{rng.randrange(60):02d}Z"
            dr = (round(rng.uniform(-60, 64), 3), round(rng.uniform(-179.9, 179.9), 3))
            place = json.loads(run([TABRELIX, "almanac", name, "--at", t, "--format=json"],
                                   check=True).stdout)["bodies"][0]
            h = altitude(place["ghaDeg"], place["decDeg"], *dr)
            if 12 <= h <= 75:
                break
        settings = {"eye": round(rng.uniform(1.5, 25), 1), "ie": round(rng.uniform(-3, 3), 1),
                    "temp": round(rng.uniform(-15, 35)), "pressure": round(rng.uniform(975, 1045))}
        hs = h + rng.uniform(-0.2, 0.2)
        limb = rng.choice(("lower", "upper")) if name in ("Sun", "Moon") else ""
        return {"sight": {"body": name, "time": t, "hs": round(hs * 600) / 600, "limb": limb},
                "dr": dr, "settings": settings}

    def check_sight(self, book, case, folder):
        sight, dr, settings = case["sight"], case["dr"], case["settings"]
        log = os.path.join(folder, "sight.csv")
        ie = f"{abs(settings['ie'])} {'on' if settings['ie'] >= 0 else 'off'}"
        with open(log, "w") as f:
            lat = f"{abs(dr[0])} {'N' if dr[0] >= 0 else 'S'}"
            lon = f"{abs(dr[1])} {'E' if dr[1] >= 0 else 'W'}"
            f.write(f"dr_lat,{lat}\ndr_lon,{lon}\ndr_time,{sight['time'][:19]}\n"
                    f"course_deg,0\nspeed_kn,0\neye_m,{settings['eye']}\nie_min,{ie}\n"
                    f"temp_c,{settings['temp']}\npressure_hpa,{settings['pressure']}\n\n"
                    f"body,time_utc,hs,limb\n"
                    f"{sight['body']},{sight['time'][:19]},{sight['hs']:.6f},{sight['limb']}\n")
        done = run([TABRELIX, "fix", log, "--single-pass", "--format=json"])
        self.assertEqual(done.returncode, 0, done.stderr)
        fix = json.loads(done.stdout)["sights"][0]
        ours = work_sight(book, sight, settings, dr)
        apart = lambda a, b: abs(((a - b) * 60 + 180 * 60) % (360 * 60) - 180 * 60)
        self.assertLessEqual(apart(ours["gha"], fix["ghaDeg"]), 0.2, "GHA")
        self.assertLessEqual(abs(ours["dec"] - fix["decDeg"]) * 60, 0.2, "Dec")
        self.assertLessEqual(abs(ours["ho"] - fix["hoDeg"]) * 60, 0.3, "Ho")
        self.assertLessEqual(abs(ours["intercept"] - fix["interceptNm"]), 0.5, "intercept")
        self.assertLessEqual(abs(ours["zn"] - fix["znDeg"]), 0.2, "Zn")
        self.assertLessEqual(lop_distance(ours, fix), 0.5, "line of position")


if __name__ == "__main__":
    TABRELIX = os.path.abspath(sys.argv.pop(1))
    unittest.main()
