/*
 * Turns a body's hour angle and declination into a direction at the observer, reads altitude and
 * azimuth off its components, and measures the arc between two such places.
 */
#include "ship/horizon.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"

namespace tabrelix::ship {

HorizonPlace horizonPlace(double ghaDeg, double decDeg, const ship::GeoPoint& observer) {
  const double lat = toRadians(observer.latDeg);
  const double dec = toRadians(decDeg);
  // GHA grows westward and longitude eastward, so their sum is the local hour angle: GHA 350 at 20
  // E gives 370, folded to 10.
  const double lha = toRadians(normalizedDeg(ghaDeg + observer.lonDeg));
  // The body's direction in the observer's up, north and east.
  const double up = std::sin(lat) * std::sin(dec) + std::cos(lat) * std::cos(dec) * std::cos(lha);
  const double north =
      std::cos(lat) * std::sin(dec) - std::sin(lat) * std::cos(dec) * std::cos(lha);
  const double east = -std::cos(dec) * std::sin(lha);
  HorizonPlace p;
  p.altitudeDeg = toDegrees(std::atan2(up, std::hypot(north, east)));
  p.azimuthDeg = normalizedDeg(toDegrees(std::atan2(east, north)));
  return p;
}

double skyArcDeg(const HorizonPlace& a, const HorizonPlace& b) {
  // The haversine form, exact for small arcs, where a sextant's question lies.
  const double h1 = toRadians(a.altitudeDeg), h2 = toRadians(b.altitudeDeg);
  // Only the squared sine of half this angle is used, so neither its sign nor a whole turn changes
  // the arc.
  const double dz = toRadians(angleDifferenceDeg(b.azimuthDeg, a.azimuthDeg));
  const double s = std::sin((h2 - h1) / 2), t = std::sin(dz / 2);
  const double hav = s * s + std::cos(h1) * std::cos(h2) * t * t;
  return toDegrees(2 * std::asin(std::sqrt(std::clamp(hav, 0.0, 1.0))));
}

}  // namespace tabrelix::ship
