#pragma once

#include <cmath>

// Angles in degrees as hour angles and their differences.
namespace tabrelix::almanac {

// An angle brought into [0, 360).
inline double normalizedDeg(double deg) {
  double d = std::fmod(deg, 360.0);
  if (d < 0) d += 360.0;
  return d >= 360.0 ? 0.0 : d;
}

// The signed difference a − b of two angles, in (−180, 180].
inline double angleDifferenceDeg(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return d;
}

}  // namespace tabrelix::almanac
