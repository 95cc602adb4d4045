#include "almanac/body_figures.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"

namespace tabrelix::almanac {

namespace {

constexpr double arcminPerRad = 180.0 * 60.0 / pi;
// The astronomical unit. Source: IAU 2012 Resolution B2 (exact by definition).
constexpr double kmPerAu = 149597870.700;
// The Earth's equatorial radius, the horizontal parallax's baseline.
// Source: the WGS 84 (and GRS 80) ellipsoid's semi-major axis.
constexpr double earthEquatorialRadiusKm = 6378.137;
// The Sun's semi-diameter at 1 AU.
// Source: A. Auwers's (1891) solar radius, the value the Astronomical
// Almanac adopts.
constexpr double sunSemiDiameterAt1AuArcsec = 959.63;
// Equatorial radii of Venus, Mars, Jupiter and Saturn (the giants' at one
// bar), km. Source: the IAU Working Group on Cartographic Coordinates and
// Rotational Elements, report for 2009 (B. A. Archinal et al., Celestial
// Mechanics and Dynamical Astronomy 109, 2011).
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

namespace {

double dot(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

}  // namespace

std::array<double, 3> geocentricVectorAu(const GeocentricPlace& p) {
  const double h = toRadians(p.ghaDeg), d = toRadians(p.decDeg);
  return {p.distanceAu * std::cos(d) * std::cos(h), -p.distanceAu * std::cos(d) * std::sin(h),
          p.distanceAu * std::sin(d)};
}

double phaseAngleDeg(const GeocentricPlace& body, const GeocentricPlace& sunPlace) {
  const auto b = geocentricVectorAu(body), s = geocentricVectorAu(sunPlace);
  const std::array<double, 3> toSun{s[0] - b[0], s[1] - b[1], s[2] - b[2]};
  const std::array<double, 3> toEarth{-b[0], -b[1], -b[2]};
  const double lengths = std::sqrt(dot(toSun, toSun) * dot(toEarth, toEarth));
  if (!(lengths > 0)) return 0;
  return toDegrees(std::acos(std::clamp(dot(toSun, toEarth) / lengths, -1.0, 1.0)));
}

double illuminatedFraction(double phaseDeg) {
  return (1 + std::cos(toRadians(phaseDeg))) / 2;
}

}  // namespace tabrelix::almanac
