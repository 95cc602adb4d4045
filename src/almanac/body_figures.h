#pragma once

#include "almanac/bodies.h"

// The size and parallax of a body seen from the Earth's centre.
namespace tabrelix::almanac {

// The Moon's radius in Earth radii: its semi-diameter over its horizontal parallax.
// Source: the ratio k adopted by the IAU in 1982 for eclipse computations.
inline constexpr double moonRadiusInEarthRadii = 0.2725076;

// Semi-diameter in minutes of arc of a Sun, Moon or planet at `distanceAu`
// (> 0) from the Earth's centre; 0 for stars and Aries.
double semiDiameterArcmin(Body body, double distanceAu);

// Equatorial horizontal parallax in minutes of arc at `distanceAu` (> 0); 0
// for stars and Aries (distance 0).
double horizontalParallaxArcmin(double distanceAu);

// The almanac's adopted hourly GHA rate, degrees an hour: 15°00' for the Sun
// and planets, 14°19' for the Moon (v is the excess over it); 0 for others.
// Source: The Nautical Almanac, the rates its increments and corrections
// tables are built on.
double adoptedGhaRateDegPerHour(Body body);

// v: the excess, minutes of arc an hour, of a GHA change from `ghaFromDeg`
// to `ghaToDeg` over `hours` (> 0, at most a few hours) beyond the adopted
// rate; 0 for bodies without one.
double vArcminPerHour(Body body, double ghaFromDeg, double ghaToDeg, double hours);

}  // namespace tabrelix::almanac
