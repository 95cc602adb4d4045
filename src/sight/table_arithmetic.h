#pragma once

#include <cmath>

#include "core/constants.h"
#include "core/numeric.h"

// The small arithmetic the work form is built from: degrees in and out of the
// trigonometric functions, common logarithms, the roundings to table
// precision, and the rule that keeps a figure beyond the double range a
// (huge) number instead of an infinity.
namespace tabrelix::sight {

// x held inside the double range: an infinity becomes the largest double of
// its sign, a value with no number (NaN) becomes 0. Finite x is unchanged.
inline double held(double x) {
  return std::isnan(x) ? 0 : saturated(x);
}

// Sine, cosine and tangent of an angle in degrees.
inline double sinDeg(double degrees) {
  return std::sin(degrees / degreesPerRadian);
}
inline double cosDeg(double degrees) {
  return std::cos(degrees / degreesPerRadian);
}
inline double tanDeg(double degrees) {
  return std::tan(degrees / degreesPerRadian);
}
// An angle in radians, in degrees.
inline double toDegrees(double radians) {
  return radians * degreesPerRadian;
}

// The common logarithm as the tables take it: log10e times the natural log.
inline double commonLog(double x) {
  return log10e * std::log(x);
}

inline double roundToMinute(double degrees) {
  return roundToStep(degrees, 60);
}
inline double roundToTenthMinute(double degrees) {
  return roundToStep(degrees, 600);
}
inline double roundToTenthDegree(double degrees) {
  return roundToStep(degrees, 10);
}
inline double roundToUnit(double x) {
  return roundToStep(x, 1);
}

// The name on the other side of the equator: "S" for "N", "N" for anything else.
inline char contraryName(char name) {
  return name == 'N' ? 'S' : 'N';
}

}  // namespace tabrelix::sight
