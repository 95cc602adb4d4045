#pragma once

#include <optional>
#include <string>

#include "almanac/bodies.h"

// The engine's inner steps, shared by the place of one body and the daily
// page: the Earth's orientation at an instant, and a body's apparent place
// in it. Not part of the almanac's public interface.
namespace tabrelix::almanac {

// The orientation of the Earth at one instant (IAU 2006/2000A).
struct EarthFrame {
  double celestialToIntermediate[3][3];  // GCRS to the celestial intermediate system of date
  double earthRotationRad = 0;           // Earth rotation angle at UT1, radians [0, 2π)
  double equationOfOriginsRad = 0;       // ERA − GAST, radians
  double ttJulianDay = 0;
  double ut1JulianDay = 0;
};

// The Earth's orientation at UT1 and TT given as Julian days.
EarthFrame earthFrameAt(double ut1JulianDay, double ttJulianDay);

// GHA of Aries (Greenwich apparent sidereal time), degrees [0, 360).
double ghaAriesDegIn(const EarthFrame& frame);

// A body's apparent geocentric place: light time, deflection and aberration applied.
struct ApparentPlace {
  double ghaDeg = 0;      // [0, 360)
  double decDeg = 0;      // [-90, 90]
  double distanceAu = 0;  // 0 for stars and Aries
};

// The apparent place of `body` in `frame`; empty with `error` set when the
// ephemeris cannot give it (its files missing, or the instant outside them).
std::optional<ApparentPlace> apparentPlaceIn(const EarthFrame& frame, Body body,
                                             std::string& error);

// The ephemeris library's process-wide data folder, set once before any place is asked.
void useEphemerisFolder(const std::string& path);

}  // namespace tabrelix::almanac
