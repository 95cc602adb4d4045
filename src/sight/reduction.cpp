#include "sight/reduction.h"

#include <cmath>

#include "core/trig.h"
#include "sight/azimuth.h"
#include "sight/table_arithmetic.h"

namespace tabrelix::sight {

namespace {

constexpr double kLhaZero = 0.00016666666666666666;    // 0.01' for an LHA of 0
constexpr double kLatZero = 0.0000001;                 // latitude 0 in the formulas
constexpr double kAuxSideZero = 0.0000000001;          // an arc a of 0
constexpr double kDPlusBZero = 0.0016666666666666668;  // 0.1' for a d+b of 0
constexpr double kDPlusBNinety = 89.99833333333333;    // 89 59.9' for a d+b of 90
constexpr double kCosecantFloor = 1.0000000001;        // A+B of 0 or less
constexpr double kSineLimit = 0.9999999999;            // arcsine argument of +-1

// The assumed position, the LHA at it, and the meridian angle t.
void chooseAssumedPosition(const SightAngles& a, const SightNames& n, ReductionValues& v) {
  v.lhaDr = wrapHourAngle(held(a.ghaValue + a.lonValue));
  v.apLat = assumedLatitude(a.latValue);
  v.apLatName = v.apLat == 0 ? n.decName : n.latName;
  v.apLon = held(std::floor(v.lhaDr + 0.5) - v.lhaDr + a.lonValue);
  v.lha = wrapHourAngle(held(a.ghaValue + v.apLon));
  if (v.lha > 180) {
    v.meridianAngle = 360 - v.lha;
    v.meridianName = 'E';
  } else {
    v.meridianAngle = v.lha;
    v.meridianName = 'W';
  }
  v.meridianMarker = 'N';
  if (v.meridianAngle >= 90) {
    v.meridianAngle = 180 - v.meridianAngle;
    v.meridianMarker = 'S';
  }
  v.tableLat = std::fabs(v.apLat);
  v.absDec = std::fabs(a.decValue);
  v.lhaWork = v.lha == 0 ? kLhaZero : v.lha;
}

// lhaWork (degrees) folded into the first quadrant. An hour angle still
// beyond one turn (a GHA or longitude typed as several turns) is first
// brought into the circle, so that it has a quadrant.
double quadrantAngle(double lhaWork) {
  double h = lhaWork;
  if (h < 0 || h > 360) h = std::fmod(std::fmod(h, 360) + 360, 360);
  if (h < 90) return h;
  if (h < 180) return 180 - h;
  if (h < 270) return h - 180;
  return 360 - h;
}

// Table I at the AP: a, A (to a whole unit), b and its name, Z'.
void enterTableI(ReductionValues& v) {
  v.tableT = quadrantAngle(v.lhaWork);
  const double lat = v.tableLat == 0 ? kLatZero : v.tableLat;
  // cos(lat) x sin(t) is exactly 1 at latitude 0 with t 90 (and -1 or 1 for
  // latitudes typed beyond the pole): held inside the arcsine's domain.
  double sine = cosDeg(lat) * sinDeg(v.tableT);
  if (sine >= 1) sine = kSineLimit;
  if (sine <= -1) sine = -kSineLimit;
  v.auxSide = toDegrees(arcsin(sine));
  if (v.auxSide == 0) v.auxSide = kAuxSideZero;
  v.logA = roundToUnit(100000 * commonLog(1 / cosDeg(v.auxSide)));
  v.bAngle = std::fabs(toDegrees(std::atan(cosDeg(v.tableT) / tanDeg(lat))));
  const bool lowerQuadrants = v.lhaWork > 90 && v.lhaWork < 270;
  v.bName = lowerQuadrants ? contraryName(v.apLatName) : v.apLatName;
  v.zPrime =
      roundToTenthDegree(std::fabs(toDegrees(pi / 2 - std::atan(sinDeg(lat) * tanDeg(v.tableT)))));
}

// d+b by the names, rounded to table precision, and the Table II entry angle.
void formDPlusB(ReductionValues& v, char decName) {
  if (v.bName == decName) {
    v.dPlusB = v.bAngle + v.absDec;
    v.dPlusBName = v.bName;
  } else if (v.absDec >= v.bAngle) {
    v.dPlusB = v.absDec - v.bAngle;
    v.dPlusBName = decName;
  } else {
    v.dPlusB = v.bAngle - v.absDec;
    v.dPlusBName = v.bName;
  }
  v.dPlusBShown = v.dPlusB;
  v.dPlusB = v.interpolated ? roundToTenthMinute(v.dPlusB) : roundToMinute(v.dPlusB);
  if (v.dPlusB == 0) v.dPlusB = kDPlusBZero;
  if (v.dPlusB == 90) v.dPlusB = kDPlusBNinety;
  v.entryAngle = v.dPlusB > 90 ? 180 - v.dPlusB : v.dPlusB;
  // A d+b of exactly 180 (a declination typed beyond 90) would enter Table II
  // at 0: it takes the same near value as a d+b of 0.
  if (v.entryAngle == 0) v.entryAngle = kDPlusBZero;
}

// B, and Hc from A+B with its sign.
void findAltitude(ReductionValues& v) {
  v.logB = roundToUnit(100000 * commonLog(std::fabs(1 / sinDeg(v.entryAngle))));
  double x = std::pow(10.0, (v.logA + v.logB) / 100000);
  if (x <= 1) x = kCosecantFloor;
  v.hc = toDegrees(arccsc(x));
  v.hc = v.interpolated ? roundToTenthMinute(v.hc) : roundToMinute(v.hc);
  if (v.dPlusBName != v.apLatName) {
    v.hcSign = '-';
    v.hc = -std::fabs(v.hc);
  } else {
    v.hcSign = '+';
    v.hc = std::fabs(v.hc);
  }
}

}  // namespace

double wrapHourAngle(double degrees) {
  if (degrees > 360) degrees -= 360;
  if (degrees < 0) degrees += 360;
  return degrees;
}

double assumedLatitude(double latValue) {
  return std::floor(latValue + 0.5);
}

ReductionValues reduceSight(const SightAngles& angles, const SightNames& names,
                            bool interpolation) {
  ReductionValues v;
  v.interpolated = interpolation;
  chooseAssumedPosition(angles, names, v);
  enterTableI(v);
  formDPlusB(v, names.decName);
  findAltitude(v);
  reduceAzimuth(v);
  return v;
}

}  // namespace tabrelix::sight
