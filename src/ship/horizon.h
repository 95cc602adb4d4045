#pragma once

#include "ship/dead_reckoning.h"

// Where a body stands in the observer's sky: its altitude and true azimuth
// from its GHA and declination by direct spherical trigonometry (not the
// tables), and the arc between two points of the sky.
// Pure: no I/O, no state. Degrees; longitudes E positive.
namespace tabrelix::ship {

// A point of the observer's sky: altitude above the celestial horizon and
// true azimuth.
struct HorizonPlace {
  double altitudeDeg = 0;  // -90 to 90
  double azimuthDeg = 0;   // 0 to below 360, from true north toward the east
};

// The computed altitude Hc and azimuth Zn of a body at GHA `ghaDeg` and
// declination `decDeg` seen from `observer` (geocentric, as the almanac's
// places are). The body's direction is worked as a vector in the
// observer's up, north and east, so Hc holds to the last digit near the
// zenith and Zn near the poles (at a pole itself north is along the
// observer's meridian of longitude).
HorizonPlace horizonPlace(double ghaDeg, double decDeg, const ship::GeoPoint& observer);

// The arc between two points of the sky, degrees 0 to 180.
double skyArcDeg(const HorizonPlace& a, const HorizonPlace& b);

}  // namespace tabrelix::ship
