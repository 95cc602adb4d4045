/*
 * Looks up a star's magnitude in a table, and works a planet's or the Moon's from its phase angle,
 * with the distances added for a planet. Smaller numbers are brighter throughout.
 */
#include "plan/magnitudes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/angles.h"

namespace tabrelix::plan {

namespace {

// V magnitudes in the almanac's order of the stars (its numbers 1 to 57),
// then Polaris.
constexpr std::array<double, 58> starV = {
    2.06, 2.40, 2.24, 2.04, 0.46, 2.01, 2.88,  2.54,  1.79, 0.86,  // Alpheratz .. Aldebaran
    0.13, 0.08, 1.64, 1.65, 1.69, 0.42, -0.74, -1.46, 1.50, 0.34,  // Rigel .. Procyon
    1.14, 1.86, 2.23, 1.67, 1.98, 1.35, 1.79,  2.13,  2.59, 0.76,  // Pollux .. Acrux
    1.63, 1.77, 0.97, 1.86, 0.61, 2.06, -0.05, -0.27, 2.75, 2.08,  // Gacrux .. Kochab
    2.23, 1.06, 1.91, 2.43, 1.62, 2.08, 2.23,  1.85,  0.03, 2.05,  // Alphecca .. Nunki
    0.77, 1.94, 1.25, 2.39, 1.74, 1.16, 2.48,  1.98,               // Altair .. Markab, Polaris
};

using Vector = std::array<double, 3>;

double length(const Vector& a) {
  return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
}

}  // namespace

double starMagnitude(std::size_t starNumber) {
  // An index past the table gives 6.0 instead of an out-of-range read.
  return starNumber < starV.size() ? starV[starNumber] : 6.0;
}

double planetMagnitude(almanac::Planet planet, const GeocentricPlace& place,
                       const GeocentricPlace& sun) {
  const Vector b = almanac::geocentricVectorAu(place), s = almanac::geocentricVectorAu(sun);
  // Both vectors start at the Earth, so their difference runs from the Sun to the planet.
  const double r = length(Vector{b[0] - s[0], b[1] - s[1], b[2] - s[2]});
  // The floor keeps log10 away from zero. With r 5 and a distance of 4 AU the term is 5 log10(20),
  // about 6.5, which puts Jupiter near -2.9 at zero phase angle.
  const double distances = 5 * std::log10(std::max(r * place.distanceAu, 1e-9));
  const double i = phaseAngleDeg(place, sun);
  switch (planet) {
    case almanac::Planet::venus:
      return -4.40 + distances + 0.0009 * i + 0.000239 * i * i - 0.00000065 * i * i * i;
    case almanac::Planet::mars:
      return -1.52 + distances + 0.016 * i;
    case almanac::Planet::jupiter:
      return -9.40 + distances + 0.005 * i;
    case almanac::Planet::saturn:
      return -8.88 + distances;
  }
  return 0;
}

double moonMagnitude(double phaseDeg) {
  const double i = std::fabs(phaseDeg);
  // At 90° the terms add 2.34 and 0.26, giving about -10.1; the sign of the phase angle makes no
  // difference.
  return -12.73 + 0.026 * i + 4.0e-9 * i * i * i * i;
}

}  // namespace tabrelix::plan
