#pragma once

#include <cstddef>

#include "almanac/bodies.h"
#include "almanac/body_figures.h"

// How bright each body looks: the visual magnitude that tells a navigator
// whether it will be seen in twilight, and the Moon's phase.
// Pure: no I/O, no state.
namespace tabrelix::plan {

// The places and the phase angle are the almanac's (almanac/body_figures.h).
using almanac::GeocentricPlace;
using almanac::illuminatedFraction;
using almanac::phaseAngleDeg;

// The visual magnitude of catalogue star `starNumber` (an index into the
// almanac's star catalogue: 0..56 the almanac's numbers less one, 57 Polaris).
// Source: the Hipparcos and Bright Star catalogues' V magnitudes (a variable
// star, Betelgeuse or Antares, at its usual brightness).
double starMagnitude(std::size_t starNumber);

// The Sun, about −26.7.
inline constexpr double sunMagnitude = -26.7;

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

}  // namespace tabrelix::plan
