#pragma once

#include <cmath>

#include "core/constants.h"

// The angle kit: degrees and radians, an angle brought into one turn, and
// degrees split into whole degrees and rounded minutes. Every part of the
// program that turns, wraps or splits an angle does it here, so a GHA, a
// bearing and a longitude are wrapped and rounded by the same rule.
namespace tabrelix {

// An angle in degrees, in radians; and an angle in radians, in degrees.
constexpr double toRadians(double degrees) {
  return degrees * radiansPerDegree;
}
constexpr double toDegrees(double radians) {
  return radians * degreesPerRadian;
}

// An angle brought into [0, 360): a GHA, an SHA, a bearing. A value just
// below a whole turn that rounds to 360 comes back as 0, and −0 as +0.
// NaN stays NaN.
inline double normalizedDeg(double deg) {
  double d = std::fmod(deg, 360.0);
  if (d < 0) d += 360.0;
  return d >= 360.0 ? 0.0 : d + 0.0;
}

// An angle brought into (−180, 180]: the signed difference of two angles,
// −180° coming back as 180°; −0 as +0.
inline double normalizedSignedDeg(double deg) {
  double d = std::fmod(deg, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return d + 0.0;
}

// A longitude (E positive) brought into [−180, 180), the range of a GPX
// file's longitudes: the fix's positions name the meridian 180° west.
inline double normalizedLongitudeDeg(double deg) {
  return -normalizedSignedDeg(-deg) + 0.0;
}

// The signed difference a − b of two angles, in (−180, 180].
inline double angleDifferenceDeg(double a, double b) {
  return normalizedSignedDeg(a - b);
}

// 10^n, from a table for the places a figure is written to (each power up
// to 10^15 is exact in a double, as pow gives it) and by pow beyond: an
// angle's text is rounded millions of times in a large fix's summary.
inline double powerOfTen(int n) {
  constexpr double exact[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  return n >= 0 && n < 16 ? exact[n] : std::pow(10.0, n);
}

// |degrees| as whole degrees and minutes, the minutes counted in steps of
// 10^−minuteDecimals of a minute (0 for whole minutes, 1 for tenths).
struct DegreesAndMinutes {
  double degrees = 0;      // whole degrees (an infinity or NaN as it came)
  double minuteSteps = 0;  // 0 to 60 × 10^minuteDecimals − 1, a whole number
  double minutes(int minuteDecimals) const { return minuteSteps / powerOfTen(minuteDecimals); }
};

// The one rounding of an angle to minutes: the fraction of a degree is
// rounded once to the step, halves up, and a rounded 60' carries into the
// degrees, so 10°59.96' to tenths is 11°00.0'. An angle with no fraction to
// show (infinite or NaN) has 0 minutes.
inline DegreesAndMinutes splitDegreesMinutes(double degrees, int minuteDecimals) {
  const double a = std::fabs(degrees);
  const double stepsPerDegree = 60.0 * powerOfTen(minuteDecimals);
  DegreesAndMinutes dm;
  dm.degrees = std::floor(a);
  dm.minuteSteps = std::floor((a - std::trunc(a)) * stepsPerDegree + 0.5);
  if (std::isnan(dm.minuteSteps)) dm.minuteSteps = 0;
  if (dm.minuteSteps >= stepsPerDegree) {
    dm.minuteSteps = 0;
    dm.degrees = std::floor(a + 1);
  }
  return dm;
}

}  // namespace tabrelix
