#include "sight/azimuth.h"

#include <cmath>

#include "core/numeric.h"
#include "tables/table_two.h"

namespace tabrelix::sight {

namespace {

// Z" (degrees, to 0.1) from a log tangent of s / 1000, read in the minutes
// of the table and, when `complement`, as the angle's complement. The angle
// whose log tangent is s is the complement of the one whose log cotangent is.
double zSecondFromLog(double s, bool complement) {
  double z = roundToMinute(90 - angleForLogCotangent(s));
  if (complement) z = 90 - z;
  return roundToTenthDegree(std::fabs(z));
}

// Z from Z' and Z" by their names: same names add, contrary names subtract
// the smaller from the larger, which gives its name. Negative Hc: 180 - Z.
void combineZ(const TableIValues& t, char hcSign, AzimuthValues& z) {
  if (t.bName == z.zSecondName) {
    z.zAngle = t.zPrime + z.zSecond;
    z.zName = z.zSecondName;
  } else if (z.zSecond >= t.zPrime) {
    z.zAngle = z.zSecond - t.zPrime;
    z.zName = z.zSecondName;
  } else {
    z.zAngle = t.zPrime - z.zSecond;
    z.zName = t.bName;
  }
  if (hcSign == '-') z.zAngle = 180 - z.zAngle;
  z.zAngle = std::fabs(z.zAngle);
}

// The true azimuth from Z by the AP latitude's name and the side of the LHA.
void trueAzimuth(const AssumedPosition& p, AzimuthValues& z) {
  const bool east = p.lhaWork > 180;
  z.zSide = east ? 'E' : 'W';
  if (p.apLatName == 'N') {
    z.zn = east ? z.zAngle : 360 - z.zAngle;
  } else {
    z.zn = east ? 180 - z.zAngle : 180 + z.zAngle;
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

AzimuthValues reduceAzimuth(const AssumedPosition& p, const TableIValues& t, const DPlusBValues& d,
                            const AltitudeValues& h) {
  AzimuthValues z;
  // D at the d+b as rounded and substituted, not folded to 90 or less.
  const double rawLogD = roundToUnit(logCotOf(d.dPlusB));
  z.logD = rawLogD < 0 ? rawLogD + 10000 : rawLogD;
  const CPlusD sum = formCPlusD(t.logC, z.logD);
  z.cPlusD = sum.value;
  z.cPlusDCorrected = sum.corrected;
  // The 10,000 convention holds log tangents from -5 to 5 (C+D from 5000 to
  // 15,000 and 0 to 5000). On the meridian (LHA 0 or 180) and at the pole C
  // is so large that the true log tangent C + D exceeds 5: Z" is then within
  // 0.0006 degree of 90, which the folded reading would turn into 0.
  const double logTangent = t.logC + rawLogD;
  z.zSecond = logTangent > 5000 ? zSecondFromLog(logTangent, false) : zSecondForCPlusD(z.cPlusD);
  z.zSecondName = d.dPlusB > 90 ? contraryName(d.dPlusBName) : d.dPlusBName;
  z.zPrimeSign = t.bName == 'S' ? '-' : ' ';
  z.zSecondSign = z.zSecondName == 'S' ? '-' : ' ';
  combineZ(t, h.hcSign, z);
  trueAzimuth(p, z);
  return z;
}

}  // namespace tabrelix::sight
