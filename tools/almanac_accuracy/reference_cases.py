#!/usr/bin/python3
"""Prints the JPL DE405 reference places of a handful of instants as the rows
of tests/almanac/jpl_reference_test.cpp, so that the test data can be made
again: the instants' TT and UT1 come from `tabrelix almanac --format=csv`,
the places from compare_with_jpl.py's independent reference.

    /usr/bin/python3 tools/almanac_accuracy/reference_cases.py build/tabrelix
"""
import csv
import io
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare_with_jpl import De405Ephemeris, reference_places  # noqa: E402
from de405_table import De405  # noqa: E402
from skyfield.api import load  # noqa: E402

INSTANTS = ["1960-03-01T00:00:00Z", "1975-06-30T12:34:56Z", "1999-12-31T23:59:59Z",
            "2016-12-31T23:59:60Z", "2026-12-24T18:30:15Z", "2050-12-31T06:00:00Z"]
BODIES = ["Aries", "Sun", "Moon", "Venus", "Mars", "Jupiter", "Saturn", "Sirius", "Polaris",
          "Rigil Kent.", "Acrux"]
STAR_FIELDS = ["ra_deg", "dec_j2000_deg", "pm_ra_mas_per_yr", "pm_dec_mas_per_yr", "parallax_mas",
               "rv_km_per_s"]


def julian_day(utc):
    """UTC Julian day of an ISO time: the clock's seconds from 0h, a second 60 running on
    into the next day (with its own day's TAI - UTC that is the true TT)."""
    y, m, d = int(utc[0:4]), int(utc[5:7]), int(utc[8:10])
    h, mi, s = int(utc[11:13]), int(utc[14:16]), float(utc[17:-1])
    a = (14 - m) // 12
    yy, mm = y + 4800 - a, m + 12 * a - 3
    jdn = d + (153 * mm + 2) // 5 + 365 * yy + yy // 4 - yy // 100 + yy // 400 - 32045
    return jdn - 0.5 + (h * 3600 + mi * 60 + s) / 86400.0


def main():
    program = sys.argv[1]
    ephemeris = De405Ephemeris(De405())
    ts = load.timescale(builtin=True)
    catalogue = {}
    tool = os.path.join(os.path.dirname(program), "tools", "tabrelix-almanac-places")
    for row in csv.DictReader(io.StringIO(subprocess.run(
            [tool, "--count", "1"], capture_output=True, text=True, check=True).stdout)):
        catalogue[row["body"]] = row
    for utc in INSTANTS:
        out = subprocess.run([program, "almanac", "Sun", "--at", utc, "--format=csv"],
                             capture_output=True, text=True, check=True).stdout
        scales = next(csv.DictReader(io.StringIO(out)))
        jd = julian_day(utc)
        for body in BODIES:
            row = dict(catalogue[body])
            row["tt_jd"] = repr(jd + float(scales["tt_minus_utc_s"]) / 86400.0)
            row["ut1_jd"] = repr(jd)
            gha, dec, km = reference_places([row], ephemeris, ts)
            print('    {"%s", "%s", %.7f, %.7f, %.3f},' % (utc, body, gha[0], dec[0], km[0]))


if __name__ == "__main__":
    main()
