"""JPL's DE405 ephemeris as Debian ships it for casacore, read directly.

The package casacore-data-jpl-de405 holds JPL's Chebyshev coefficients, 32-day
records from 1960-01-08 to 2060-01, in a casacore table whose array column is a
plain run of little-endian records: 12 bytes of shape, 1018 doubles, 4 bytes
of padding. The record layout is JPL's own for DE405 (dates left out).
"""
import struct

import numpy as np

TABLE = "/usr/share/casacore/data/ephemerides/DE405/table.f0i"
FIRST_JD = 2436912.5  # 1960-01-08: the header's MJD0 (36880) is one record earlier
DAYS_PER_RECORD = 32.0
RECORD_BYTES = 12 + 1018 * 8 + 4
AU_KM = 149597870.691  # DE405's astronomical unit
EMRAT = 81.30056       # Earth / Moon mass ratio of DE405

# (first coefficient, 1-based in JPL's record with its two dates; coefficients
# per component; sub-intervals per record)
LAYOUT = {
    "mercury": (3, 14, 4), "venus": (171, 10, 2), "emb": (231, 13, 2), "mars": (309, 11, 1),
    "jupiter": (342, 8, 1), "saturn": (366, 7, 1), "uranus": (387, 6, 1), "neptune": (405, 6, 1),
    "pluto": (423, 6, 1), "moon": (441, 13, 8), "sun": (753, 11, 2),
}


class De405:
    """Positions and velocities (km, km/day) of the DE405 bodies at TDB Julian days."""

    def __init__(self, path=TABLE):
        raw = open(path, "rb").read()
        count = (len(raw) - 16) // RECORD_BYTES
        rows = []
        for i in range(count):
            start = 16 + i * RECORD_BYTES
            ndim, shape0, shape1 = struct.unpack("<3i", raw[start:start + 12])
            if (ndim, shape0, shape1) != (1, 1, 1018):
                raise ValueError("unexpected record header at row %d" % i)
            rows.append(np.frombuffer(raw, "<f8", 1018, start + 12))
        self.records = np.array(rows)
        self.last_jd = FIRST_JD + count * DAYS_PER_RECORD

    def _chebyshev(self, body, jd):
        """(position, velocity) of one DE405 series at the TDB Julian days `jd` (array)."""
        first, ncoef, nsub = LAYOUT[body]
        jd = np.atleast_1d(np.asarray(jd, dtype=float))
        if np.any(jd < FIRST_JD) or np.any(jd >= self.last_jd):
            raise ValueError("outside DE405 as shipped: JD %.1f to %.1f" % (FIRST_JD, self.last_jd))
        offset = jd - FIRST_JD
        record = np.floor(offset / DAYS_PER_RECORD).astype(int)
        within = offset / DAYS_PER_RECORD - record
        sub = np.minimum(np.floor(within * nsub).astype(int), nsub - 1)
        tau = 2.0 * (within * nsub - sub) - 1.0
        length = DAYS_PER_RECORD / nsub
        base = first - 3 + sub * 3 * ncoef
        pos = np.zeros((3, jd.size))
        vel = np.zeros((3, jd.size))
        t_prev, t_cur = np.ones_like(tau), tau.copy()
        d_prev, d_cur = np.zeros_like(tau), np.ones_like(tau)
        polys = [t_prev, t_cur]
        derivs = [d_prev, d_cur]
        for _ in range(2, ncoef):
            t_next = 2 * tau * polys[-1] - polys[-2]
            d_next = 2 * polys[-1] + 2 * tau * derivs[-1] - derivs[-2]
            polys.append(t_next)
            derivs.append(d_next)
        for axis in range(3):
            for k in range(ncoef):
                c = self.records[record, base + axis * ncoef + k]
                pos[axis] += c * polys[k]
                vel[axis] += c * derivs[k]
        vel *= 2.0 / length
        return pos, vel

    def barycentric(self, name, jd):
        """Position and velocity (km, km/day) from the solar system barycentre."""
        if name in ("earth", "moon"):
            emb_p, emb_v = self._chebyshev("emb", jd)
            moon_p, moon_v = self._chebyshev("moon", jd)
            share = (1.0 / (1.0 + EMRAT)) if name == "earth" else -(EMRAT / (1.0 + EMRAT))
            return emb_p - moon_p * share, emb_v - moon_v * share
        return self._chebyshev(name, jd)
