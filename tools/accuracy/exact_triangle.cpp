/*
 * Solves the triangle from the body's north, east and up components, with a second altitude
 * formula as a cross-check.
 */
#include "accuracy/exact_triangle.h"

#include <cmath>

#include "core/angles.h"

namespace tabrelix::accuracy {

namespace {
constexpr double kOverhead = 1e-12;  // horizontal part of a body at the zenith
}  // namespace

ExactSolution solveExactly(double lat, double dec, double lha) {
  const double sl = std::sin(toRadians(lat)), cl = std::cos(toRadians(lat));
  const double sd = std::sin(toRadians(dec)), cd = std::cos(toRadians(dec));
  const double sh = std::sin(toRadians(lha)), ch = std::cos(toRadians(lha));
  const double north = cl * sd - sl * cd * ch;
  const double east = -cd * sh;
  const double up = sl * sd + cl * cd * ch;
  const double horizontal = std::hypot(north, east);
  ExactSolution s;
  s.altitude = toDegrees(std::atan2(up, horizontal));
  s.azimuthDefined = horizontal >= kOverhead;
  if (s.azimuthDefined) {
    // atan2 gives -180 to 180, so a body due west comes out as -90 and is turned to 270.
    s.azimuth = normalizedDeg(toDegrees(std::atan2(east, north)));
  }
  return s;
}

double altitudeByArcsine(double lat, double dec, double lha) {
  const double up = std::sin(toRadians(lat)) * std::sin(toRadians(dec)) +
                    std::cos(toRadians(lat)) * std::cos(toRadians(dec)) * std::cos(toRadians(lha));
  // Rounding can carry the sum just past 1 with the body overhead, and asin would then return NaN,
  // so it is held to -1 to 1.
  return toDegrees(std::asin(std::fmax(-1.0, std::fmin(1.0, up))));
}

double azimuthDifference(double a, double b) {
  return std::fabs(angleDifferenceDeg(a, b));
}

}  // namespace tabrelix::accuracy
