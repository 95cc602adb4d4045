#!/usr/bin/env python3
"""tabrelix-almanac-places writes a figure a body has, and an empty cell for one it has not.

  almanac_places_test.py path/to/tabrelix-almanac-places

Read back with Python's csv: Aries has a GHA but no declination, parallax
or distance; a star no parallax or distance, but its catalogue place; the
Sun, the Moon and the planets every figure but the catalogue's. None of the
cells that do not exist is written as 0, which a reader would take for a
figure.
"""
import csv
import io
import subprocess
import sys

FIGURES = ["dec_deg", "hp_arcmin", "distance_au"]
CATALOGUE = ["ra_deg", "dec_j2000_deg", "pm_ra_mas_per_yr", "pm_dec_mas_per_yr", "parallax_mas",
             "rv_km_per_s"]


def main():
    out = subprocess.run([sys.argv[1], "--count", "2", "--seed", "7"], capture_output=True,
                         text=True, check=True).stdout
    faults = []
    for row in csv.DictReader(io.StringIO(out)):
        kind = row["kind"]
        has = {"aries": [], "star": ["dec_deg"] + CATALOGUE}.get(kind, FIGURES)
        for column in FIGURES + CATALOGUE:
            given = row[column] != ""
            if given != (column in has):
                faults.append(f"{row['body']}: {column} {row[column]!r}, "
                              f"expected {'a figure' if column in has else 'an empty cell'}")
            elif given:
                float(row[column])
        float(row["gha_deg"])
    for f in faults:
        print("FAIL:", f)
    if not faults:
        print("every figure a body has, and an empty cell for each it has not")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
