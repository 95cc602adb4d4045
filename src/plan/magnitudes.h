#pragma once

#include <cstddef>

#include "almanac/bodies.h"

// How bright each body looks: the visual magnitude that tells a navigator
// whether it will be seen in twilight, and the Moon's phase.
// Pure: no I/O, no state.
namespace tabrelix::plan {

// A body's geocentric place as the almanac gives it: the direction (GHA
// and declination, degrees) and the distance (astronomical units).
struct GeocentricPlace {
  double ghaDeg = 0;
  double decDeg = 0;
  double distanceAu = 0;
};

// The visual magnitude of catalogue star `starNumber` (an index into the
// almanac's star catalogue: 0..56 the almanac's numbers less one, 57 Polaris).
// Source: the Hipparcos and Bright Star catalogues' V magnitudes (a variable
// star, Betelgeuse or Antares, at its usual brightness).
double starMagnitude(std::size_t starNumber);

// The Sun, about −26.7.
inline constexpr double sunMagnitude = -26.7;

// The angle at `body` between the directions to the Sun and to the Earth
// (the phase angle), degrees 0 to 180, from the two geocentric places.
double phaseAngleDeg(const GeocentricPlace& body, const GeocentricPlace& sun);

// The visual magnitude of planet `planet` at `place`, the Sun at `sun`:
// 5 log10(r Δ) and the phase term of each planet; Saturn's rings are left
// out (they brighten it by up to half a magnitude).
// Source: J. Meeus, Astronomical Algorithms (2nd ed.), chapter 41, after the
// Astronomical Almanac's formulae.
double planetMagnitude(almanac::Planet planet, const GeocentricPlace& place,
                       const GeocentricPlace& sun);

// The Moon's visual magnitude at phase angle `phaseDeg`: −12.7 at full.
// Source: C. W. Allen, Astrophysical Quantities, the Moon's phase curve.
double moonMagnitude(double phaseDeg);

// The lit fraction of the Moon's disc, 0 (new) to 1 (full).
double illuminatedFraction(double phaseDeg);

}  // namespace tabrelix::plan
