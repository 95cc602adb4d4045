#pragma once

// The true azimuth of a body worked apart from the program, for the tests
// that hold the tables' Zn to it: by atan2 from latitude, declination and
// LHA (degrees, N and W positive), 0 to 360°.
#include <cmath>
#include <numbers>

namespace tabrelix::testing {

inline double znByAtan2(double latDeg, double decDeg, double lhaDeg) {
  constexpr double kRad = std::numbers::pi / 180;
  const double y = -std::cos(decDeg * kRad) * std::sin(lhaDeg * kRad);
  const double x = std::sin(decDeg * kRad) * std::cos(latDeg * kRad) -
                   std::cos(decDeg * kRad) * std::sin(latDeg * kRad) * std::cos(lhaDeg * kRad);
  const double zn = std::atan2(y, x) / kRad;
  return zn < 0 ? zn + 360 : zn;
}

}  // namespace tabrelix::testing
