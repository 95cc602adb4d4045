#include "tables/table_one.h"

#include <cmath>

#include "core/constants.h"
#include "core/trig.h"

namespace tabrelix {

namespace {
// Substitutes that keep cot, sec and csc finite at the poles and the equator.
constexpr double kEquatorLatitude = 1e-9;
constexpr double kPoleLatitude = 89.999999999;
constexpr double kLeastAuxSide = 1e-12;  // radians
}  // namespace

double foldMeridianAngle(double t, double previousFolded) {
  const double T = std::fabs(t);
  if (0 <= T && T < 90) return T;
  if (90 <= T && T < 180) return 180 - T;
  if (180 <= T && T < 270) return T - 180;
  if (270 <= T && T <= 360) return 360 - T;
  return previousFolded;
}

double pageMeridianAngle(double folded) {
  if (folded == 90) return 89;
  return std::trunc(folded);
}

TableIEntry computeTableIEntry(double latitude, double pageAngle) {
  TableIEntry e;
  e.lat = latitude;
  if (e.lat == 0) e.lat = kEquatorLatitude;
  if (e.lat == 90) e.lat = kPoleLatitude;
  const double phi = e.lat / degreesPerRadian;
  const double tau = pageAngle / degreesPerRadian;
  e.b = std::atan(std::cos(tau) * cot(phi)) * degreesPerRadian;
  e.auxSide = arcsin(std::cos(phi) * std::sin(tau));
  if (e.auxSide == 0) e.auxSide = kLeastAuxSide;
  e.logA = std::log(sec(e.auxSide)) * log10e * 100000;
  e.logC = std::log(csc(e.auxSide)) * log10e * 1000;
  e.zPrime = arccot(std::sin(phi) * std::tan(tau)) * degreesPerRadian;
  return e;
}

}  // namespace tabrelix
