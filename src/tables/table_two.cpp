#include "tables/table_two.h"

#include <cmath>

#include "core/numeric.h"
#include "core/trig.h"

namespace tabrelix {

namespace {
// The allowance that catches D of 45 deg 00' (10000 less rounding): the
// single-precision value of 0.01.
constexpr double kDAllowance = static_cast<double>(0.01f);
}  // namespace

double tableIIAngle(double angleDeg, const TableIIStandIns& standIns) {
  if (angleDeg == 0) return standIns.zeroDeg;
  if (angleDeg == 90) return standIns.ninetyDeg;
  return angleDeg;
}

double logBOf(double angleDeg) {
  return 100000 * commonLog(std::fabs(1 / sinDeg(angleDeg)));
}

double logCotOf(double angleDeg) {
  return 1000 * commonLog(std::fabs(held(1 / tanDeg(angleDeg))));
}

TableIIEntry computeTableIIEntry(double n, double m) {
  TableIIEntry e;
  e.angle = tableIIAngle(m / 60 + n, kTableIIPageStandIns);
  e.logB = logBOf(e.angle);
  // The pages' convention: 10,000 added from 45 degrees on, and the D of
  // 45 deg 00' shown as 0.
  e.logD = logCotOf(e.angle);
  if (e.angle >= 45) e.logD = e.logD + 10000;
  if (std::floor(e.logD + kDAllowance) == 10000) e.logD = 0;
  e.zCorr = (60 - m) / 60;
  return e;
}

TableIIPageFigures computeTableIIPageFigures(double n) {
  double sumB = 0;
  double sumD = 0;
  double sumStep = 0;
  double previousB = 0;
  for (int m = 0; m <= 60; ++m) {
    const TableIIEntry row = computeTableIIEntry(n, m);
    sumB += row.logB;
    sumD += row.logD;
    if (m > 0) sumStep += previousB - row.logB;
    previousB = row.logB;
  }
  return {sumB / 60, sumD / 60, sumStep / 60};
}

double tableIIPageForAngle(double y, double currentPage) {
  if (0 <= y && y < 90) return std::trunc(y);
  // Read upward, row m of page n is (179 - n) deg (60 - m)': 180 itself is
  // 179 deg 60', the minute-0 row of page 0.
  if (90 <= y && y < 180) return 179 - std::trunc(y);
  if (y == 180) return 0;
  return currentPage;
}

double angleForLogB(double v) {
  double r = std::pow(10.0, v / 100000);
  if (r <= 1) r = standins::kLeastCosecant;
  if (std::isinf(r)) return 0;
  return toDegrees(arccsc(r));
}

double angleForLogCotangent(double w) {
  return toDegrees(arccot(std::pow(10.0, w / 1000)));
}

double angleForLogD(double w) {
  const bool complement = w > 5000;
  if (complement) w = 10000 - w;
  double x = angleForLogCotangent(w);
  if (complement) x = 90 - x;
  return x;
}

}  // namespace tabrelix
