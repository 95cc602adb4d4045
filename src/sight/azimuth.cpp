#include "sight/azimuth.h"

#include <cmath>

#include "sight/table_arithmetic.h"

namespace tabrelix::sight {

namespace {

// Z" (degrees, to 0.1) from a log tangent of s / 1000, read in the minutes
// of the table and, when `complement`, as the angle's complement.
double zSecondFromLog(double s, bool complement) {
  double z = roundToMinute(toDegrees(std::atan(std::pow(10.0, s / 1000))));
  if (complement) z = 90 - z;
  return roundToTenthDegree(std::fabs(z));
}

// Z from Z' and Z" by their names: same names add, contrary names subtract
// the smaller from the larger, which gives its name. Negative Hc: 180 - Z.
void combineZ(ReductionValues& v) {
  if (v.bName == v.zSecondName) {
    v.zAngle = v.zPrime + v.zSecond;
    v.zName = v.zSecondName;
  } else if (v.zSecond >= v.zPrime) {
    v.zAngle = v.zSecond - v.zPrime;
    v.zName = v.zSecondName;
  } else {
    v.zAngle = v.zPrime - v.zSecond;
    v.zName = v.bName;
  }
  if (v.hcSign == '-') v.zAngle = 180 - v.zAngle;
  v.zAngle = std::fabs(v.zAngle);
}

// The true azimuth from Z by the AP latitude's name and the side of the LHA.
void trueAzimuth(ReductionValues& v) {
  const bool east = v.lhaWork > 180;
  v.zSide = east ? 'E' : 'W';
  if (v.apLatName == 'N') {
    v.zn = east ? v.zAngle : 360 - v.zAngle;
  } else {
    v.zn = east ? 180 - v.zAngle : 180 + v.zAngle;
  }
}

}  // namespace

CPlusD formCPlusD(double logC, double logD) {
  CPlusD sum{logC + logD, false};
  if (sum.value > 10000) {
    sum.value -= 10000;
    sum.corrected = true;
  }
  return sum;
}

double zSecondForCPlusD(double cPlusD) {
  if (cPlusD > 5000) return zSecondFromLog(10000 - cPlusD, true);
  return zSecondFromLog(cPlusD, false);
}

void reduceAzimuth(ReductionValues& v) {
  // An arc a of a few 1e-300 degrees (an LHA typed that small) has a cosecant
  // beyond the double range; it is held at the largest double.
  v.logC = roundToUnit(1000 * commonLog(std::fabs(held(1 / sinDeg(v.auxSide)))));
  const double rawLogD = roundToUnit(1000 * commonLog(std::fabs(held(1 / tanDeg(v.dPlusB)))));
  v.logD = rawLogD < 0 ? rawLogD + 10000 : rawLogD;
  const CPlusD sum = formCPlusD(v.logC, v.logD);
  v.cPlusD = sum.value;
  v.cPlusDCorrected = sum.corrected;
  // The 10,000 convention holds log tangents from -5 to 5 (C+D from 5000 to
  // 15,000 and 0 to 5000). On the meridian (LHA 0 or 180) and at the pole C
  // is so large that the true log tangent C + D exceeds 5: Z" is then within
  // 0.0006 degree of 90, which the folded reading would turn into 0.
  const double logTangent = v.logC + rawLogD;
  v.zSecond = logTangent > 5000 ? zSecondFromLog(logTangent, false) : zSecondForCPlusD(v.cPlusD);
  v.zSecondName = v.dPlusB > 90 ? contraryName(v.dPlusBName) : v.dPlusBName;
  v.zPrimeSign = v.bName == 'S' ? '-' : ' ';
  v.zSecondSign = v.zSecondName == 'S' ? '-' : ' ';
  combineZ(v);
  trueAzimuth(v);
}

}  // namespace tabrelix::sight
