#include "accuracy/exact_triangle.h"

#include <cmath>

#include "core/constants.h"

namespace tabrelix::accuracy {

namespace {
constexpr double kOverhead = 1e-12;  // horizontal part of a body at the zenith

double radians(double degrees) {
  return degrees / degreesPerRadian;
}
}  // namespace

ExactSolution solveExactly(double lat, double dec, double lha) {
  const double sl = std::sin(radians(lat)), cl = std::cos(radians(lat));
  const double sd = std::sin(radians(dec)), cd = std::cos(radians(dec));
  const double sh = std::sin(radians(lha)), ch = std::cos(radians(lha));
  const double north = cl * sd - sl * cd * ch;
  const double east = -cd * sh;
  const double up = sl * sd + cl * cd * ch;
  const double horizontal = std::hypot(north, east);
  ExactSolution s;
  s.altitude = std::atan2(up, horizontal) * degreesPerRadian;
  s.azimuthDefined = horizontal >= kOverhead;
  if (s.azimuthDefined) {
    s.azimuth = std::atan2(east, north) * degreesPerRadian;
    if (s.azimuth < 0) s.azimuth += 360;
    if (s.azimuth >= 360) s.azimuth -= 360;
  }
  return s;
}

double altitudeByArcsine(double lat, double dec, double lha) {
  const double up = std::sin(radians(lat)) * std::sin(radians(dec)) +
                    std::cos(radians(lat)) * std::cos(radians(dec)) * std::cos(radians(lha));
  return std::asin(std::fmax(-1.0, std::fmin(1.0, up))) * degreesPerRadian;
}

double azimuthDifference(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

}  // namespace tabrelix::accuracy
