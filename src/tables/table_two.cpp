#include "tables/table_two.h"

#include <cmath>

#include "core/constants.h"
#include "core/trig.h"

namespace tabrelix {

namespace {
// Row angles standing in for 0 and 90 degrees, where csc or cot is infinite.
constexpr double kZeroRowAngle = 0.00166;
constexpr double kNinetyRowAngle = 89.99834;
// The allowance that catches D of 45 deg 00' (10000 less rounding): the
// single-precision value of 0.01.
constexpr double kDAllowance = static_cast<double>(0.01f);
// A cosecant of 1 would make the look-up take the root of zero.
constexpr double kLeastCosecant = 1.0000000001;
}  // namespace

TableIIEntry computeTableIIEntry(double n, double m) {
  TableIIEntry e;
  e.angle = m / 60 + n;
  if (e.angle == 0) e.angle = kZeroRowAngle;
  if (e.angle == 90) e.angle = kNinetyRowAngle;
  const double x = e.angle / degreesPerRadian;
  e.logB = std::log(csc(x)) * log10e * 100000;
  e.logD = std::log(cot(x)) * log10e * 1000;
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
  if (r <= 1) r = kLeastCosecant;
  if (std::isinf(r)) return 0;
  return arccsc(r) * degreesPerRadian;
}

double angleForLogD(double w) {
  const bool complement = w > 5000;
  if (complement) w = 10000 - w;
  double x = arccot(std::pow(10.0, w / 1000)) * degreesPerRadian;
  if (complement) x = 90 - x;
  return x;
}

}  // namespace tabrelix
