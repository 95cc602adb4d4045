#!/usr/bin/python3
"""The almanac's accuracy against JPL's DE405, by a reference that shares no
code with the program.

Reads the CSV of tabrelix-almanac-places (the program's GHA, Dec and HP of
every body at random instants, with the UT1 and TT it used) and works the
same places independently: the bodies from JPL's DE405 Chebyshev
coefficients (Debian's casacore-data-jpl-de405, read by de405_table.py), the
apparent place (light time, deflection by the Sun, Jupiter and Saturn, annual
aberration, IAU 2006 precession and IAU 2000A nutation) and the sidereal time
by Skyfield (Debian's python3-skyfield), the stars from the same catalogue
facts by Skyfield's own space motion. Prints the table of the README: per
body, the largest and the RMS error of GHA measured on the sky (dGHA x cos
Dec), of Dec, and of the Moon's HP, in minutes of arc.

    sudo apt-get install python3-skyfield casacore-data-jpl-de405
    ./build/tools/tabrelix-almanac-places --count 1000 --seed 1 > places.csv
    /usr/bin/python3 tools/almanac_accuracy/compare_with_jpl.py places.csv
"""
import argparse
import csv
import os
import sys

import numpy as np
from skyfield.api import Star, load
from skyfield.vectorlib import VectorFunction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from de405_table import AU_KM, De405  # noqa: E402

EARTH_RADIUS_KM = 6378.137
NAIF = {"sun": 10, "moon": 301, "earth": 399, "venus": 2, "mars": 4, "jupiter": 5, "saturn": 6}


class De405Body(VectorFunction):
    """A DE405 body seen from the solar system barycentre, for Skyfield."""

    center = 0

    def __init__(self, de405, name, ephemeris):
        self.de405 = de405
        self.name = name
        self.target = NAIF[name]
        self.ephemeris = ephemeris

    def _at(self, t):
        p, v = self.de405.barycentric(self.name, t.whole + t.tdb_fraction)
        return p / AU_KM, v / AU_KM, None, None


class De405Ephemeris(dict):
    """Bodies by Skyfield's names, so that its light deflection finds them."""

    def __init__(self, de405):
        super().__init__()
        for name in NAIF:
            key = name if name in ("sun", "moon", "earth") else name + " barycenter"
            self[key] = De405Body(de405, name, self)


def reference_places(rows, ephemeris, ts):
    """GHA, Dec (degrees) and distance (km) of each row's body, worked independently."""
    tt = np.array([float(r["tt_jd"]) for r in rows])
    ut1 = np.array([float(r["ut1_jd"]) for r in rows])
    t = ts.tt_jd(tt)
    t.delta_t = (tt - ut1) * 86400.0  # the program's own TT - UT1 at each instant
    earth = ephemeris["earth"]
    kind = rows[0]["kind"]
    name = rows[0]["body"].lower()
    gast_deg = t.gast * 15.0
    if kind == "aries":
        return gast_deg % 360.0, np.zeros(len(rows)), np.zeros(len(rows))
    if kind == "star":
        r = rows[0]
        target = Star(ra_hours=float(r["ra_deg"]) / 15.0, dec_degrees=float(r["dec_j2000_deg"]),
                      ra_mas_per_year=float(r["pm_ra_mas_per_yr"]),
                      dec_mas_per_year=float(r["pm_dec_mas_per_yr"]),
                      parallax_mas=float(r["parallax_mas"]), radial_km_per_s=float(r["rv_km_per_s"]))
    else:
        target = ephemeris[name if name in ("sun", "moon") else name + " barycenter"]
    ra, dec, distance = earth.at(t).observe(target).apparent().radec(epoch="date")
    gha = (gast_deg - ra._degrees) % 360.0
    return gha, dec.degrees, distance.km


def error_figures(rows, ref_gha, ref_dec, ref_km):
    """Per-row errors in minutes of arc: GHA on the sky, Dec, HP (Moon only)."""
    gha = np.array([float(r["gha_deg"]) for r in rows])
    # Aries has no declination, a star no parallax: empty cells, read as 0 (unused).
    dec = np.array([float(r["dec_deg"] or 0) for r in rows])
    d_gha = (gha - ref_gha + 180.0) % 360.0 - 180.0
    on_sky = d_gha * np.cos(np.radians(ref_dec)) * 60.0
    d_dec = (dec - ref_dec) * 60.0
    hp = np.array([float(r["hp_arcmin"] or 0) for r in rows])
    with np.errstate(divide="ignore", invalid="ignore"):
        ref_hp = np.where(ref_km > 0, np.degrees(np.arcsin(EARTH_RADIUS_KM / ref_km)) * 60.0, 0.0)
    return on_sky, d_dec, hp - ref_hp


def time_scale_check(rows, ts):
    """Largest difference, seconds, between the program's TT and Skyfield's own
    UTC-to-TT (its leap-second table) at the instants from 1972 on; their count."""
    later = [r for r in rows if r["utc"] >= "1972"]
    if not later:
        return 0.0, 0
    parts = [(int(r["utc"][0:4]), int(r["utc"][5:7]), int(r["utc"][8:10]), int(r["utc"][11:13]),
              int(r["utc"][14:16]), float(r["utc"][17:-1])) for r in later]
    t = ts.utc(*[np.array(column) for column in zip(*parts)])
    program_tt = np.array([float(r["tt_jd"]) for r in later])
    return float(np.max(np.abs((t.tt - program_tt) * 86400.0))), len(later)


def summary(values):
    """(max |x|, RMS) of an array."""
    return float(np.max(np.abs(values))), float(np.sqrt(np.mean(values ** 2)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("places", help="CSV of tabrelix-almanac-places ('-' for standard input)")
    args = parser.parse_args()
    stream = sys.stdin if args.places == "-" else open(args.places, newline="")
    by_body = {}
    for row in csv.DictReader(stream):
        by_body.setdefault(row["body"], []).append(row)
    ephemeris = De405Ephemeris(De405())
    ts = load.timescale(builtin=True)
    stars = {"gha": [], "dec": []}
    worst_star = ("", 0.0)
    first = min(r["utc"] for rows in by_body.values() for r in rows)[:10]
    last = max(r["utc"] for rows in by_body.values() for r in rows)[:10]
    count = len(next(iter(by_body.values())))
    print("Against JPL DE405, %d random instants from %s to %s (UT1 taken as UTC in both)." % (count, first, last))
    print("Errors in minutes of arc; GHA measured on the sky (dGHA x cos Dec).\n")
    print("| Body | GHA max | GHA RMS | Dec max | Dec RMS | HP max | HP RMS |")
    print("|---|---:|---:|---:|---:|---:|---:|")
    for body, rows in by_body.items():
        ref = reference_places(rows, ephemeris, ts)
        on_sky, d_dec, d_hp = error_figures(rows, *ref)
        if rows[0]["kind"] == "star":
            stars["gha"].append(on_sky)
            stars["dec"].append(d_dec)
            worst = max(summary(on_sky)[0], summary(d_dec)[0])
            if worst > worst_star[1]:
                worst_star = (body, worst)
            continue
        g, d = summary(on_sky), summary(d_dec)
        hp = summary(d_hp) if rows[0]["kind"] == "moon" else None
        dec_text = "| — | — " if rows[0]["kind"] == "aries" else "| %.4f | %.4f " % d
        hp_text = "| %.4f | %.4f |" % hp if hp else "| | |"
        print("| %s | %.4f | %.4f %s%s" % (body, g[0], g[1], dec_text, hp_text))
    worst_s, checked = time_scale_check(by_body["Aries"], ts) if "Aries" in by_body else (0.0, 0)
    if stars["gha"]:
        g = summary(np.concatenate(stars["gha"]))
        d = summary(np.concatenate(stars["dec"]))
        print("| %d stars | %.4f | %.4f | %.4f | %.4f | | |" % (len(stars["gha"]), g[0], g[1], d[0], d[1]))
        print("\nWorst star: %s, %.4f'." % worst_star)
    if checked:
        print("TT - UTC as the program has it and by Skyfield's own leap-second table, at the %d"
              " instants from 1972 on: largest difference %.4f s." % (checked, worst_s))


if __name__ == "__main__":
    main()
