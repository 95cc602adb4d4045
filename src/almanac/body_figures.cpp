#include "almanac/body_figures.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"

namespace tabrelix::almanac {

namespace {

constexpr double arcminPerRad = 180.0 * 60.0 / 3.14159265358979323846;
constexpr double kmPerAu = 149597870.700;
constexpr double earthEquatorialRadiusKm = 6378.137;
constexpr double sunSemiDiameterAt1AuArcsec = 959.63;
// Equatorial radii of the planets, km.
constexpr double planetRadiusKm[4] = {6051.8, 3396.19, 71492.0, 60268.0};

}  // namespace

double horizontalParallaxArcmin(double distanceAu) {
  if (!(distanceAu > 0)) return 0.0;
  return std::asin(std::min(1.0, earthEquatorialRadiusKm / (distanceAu * kmPerAu))) * arcminPerRad;
}

double semiDiameterArcmin(Body body, double distanceAu) {
  if (!(distanceAu > 0)) return 0.0;
  switch (body.kind) {
    case BodyKind::sun:
      return sunSemiDiameterAt1AuArcsec / distanceAu / 60.0;
    case BodyKind::moon: {
      const double hp = horizontalParallaxArcmin(distanceAu) / arcminPerRad;
      return std::asin(moonRadiusInEarthRadii * std::sin(hp)) * arcminPerRad;
    }
    case BodyKind::planet:
      return std::asin(planetRadiusKm[body.number & 3] / (distanceAu * kmPerAu)) * arcminPerRad;
    default:
      return 0.0;
  }
}

double adoptedGhaRateDegPerHour(Body body) {
  switch (body.kind) {
    case BodyKind::sun:
    case BodyKind::planet:
      return 15.0;
    case BodyKind::moon:
      return 14.0 + 19.0 / 60.0;
    default:
      return 0.0;
  }
}

double vArcminPerHour(Body body, double ghaFromDeg, double ghaToDeg, double hours) {
  const double rate = adoptedGhaRateDegPerHour(body);
  if (rate == 0.0) return 0.0;
  // The sky turns about 15° an hour: the change is taken as the nearest to the adopted rate's.
  const double change = rate * hours + angleDifferenceDeg(ghaToDeg - ghaFromDeg, rate * hours);
  return (change / hours - rate) * 60.0;
}

}  // namespace tabrelix::almanac
