#pragma once

#include <array>

#include "almanac/bodies.h"

// The size, parallax and phase of a body seen from the Earth's centre.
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

// The mean hourly rate of GHA Aries, degrees an hour (15°02.46'): the
// Earth's turn of 360.9856473662862° a day against the equinox, which the
// increments for Aries are worked at (Aries has no v: its hourly GHA and this
// rate give it to well under 0.01' within the hour).
// Source: the IAU 2000 Earth rotation angle's rate, 1.00273781191135448
// turns a UT1 day, with the mean precession in right ascension.
inline constexpr double ariesGhaRateDegPerHour = 360.98564736629 / 24.0;

// v: the excess, minutes of arc an hour, of a GHA change from `ghaFromDeg`
// to `ghaToDeg` over `hours` (> 0, at most a few hours) beyond the adopted
// rate; 0 for bodies without one.
double vArcminPerHour(Body body, double ghaFromDeg, double ghaToDeg, double hours);

// A body's geocentric place as the almanac gives it: the direction (GHA
// and declination, degrees) and the distance (astronomical units).
struct GeocentricPlace {
  double ghaDeg = 0;
  double decDeg = 0;
  double distanceAu = 0;
};

// The geocentric vector of a place, astronomical units, in the frame of its
// GHA and declination (x to GHA 0, z to the north pole).
std::array<double, 3> geocentricVectorAu(const GeocentricPlace& place);

// The angle at `body` between the directions to the Sun and to the Earth
// (the phase angle), degrees 0 to 180, from the two geocentric places.
double phaseAngleDeg(const GeocentricPlace& body, const GeocentricPlace& sunPlace);

// The lit fraction of a disc (the Moon's), 0 (new) to 1 (full), at phase
// angle `phaseDeg`.
double illuminatedFraction(double phaseDeg);

}  // namespace tabrelix::almanac
