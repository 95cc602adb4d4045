#pragma once

#include <span>
#include <string_view>

// The 57 navigational stars and Polaris as catalogue facts at J2000 (ICRS,
// epoch J2000.0), from which their apparent places of date are computed.
// Source: the stars, their numbers and names are the Nautical Almanac's;
// positions, proper motions and parallaxes from the new reduction of the
// Hipparcos data (F. van Leeuwen, Astronomy & Astrophysics 474, 653, 2007),
// with radial velocities, as the astronomical databases give them.
namespace tabrelix::almanac {

struct CatalogueStar {
  std::string_view name;  // the almanac's name, e.g. "Rigil Kent."
  std::string_view
      aliases;    // other common spellings, '|'-separated, e.g. "Rigil Kentaurus|Alpha Centauri"
  double raDeg;   // right ascension, ICRS, epoch J2000.0, degrees
  double decDeg;  // declination, ICRS, epoch J2000.0, degrees
  double pmRaMasPerYear;     // proper motion in RA times cos(dec), milliarcseconds a year
  double pmDecMasPerYear;    // proper motion in declination, milliarcseconds a year
  double parallaxMas;        // parallax, milliarcseconds
  double radialVelocityKmS;  // radial velocity, km/s, + receding
};

// The 58 stars: the 57 as the almanac numbers them (1..57, in order of right
// ascension), then Polaris.
std::span<const CatalogueStar> starCatalogue();

}  // namespace tabrelix::almanac
