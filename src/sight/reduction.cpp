#include "sight/reduction.h"

#include <cmath>

#include "core/angles.h"
#include "core/numeric.h"
#include "sight/azimuth.h"
#include "tables/table_one.h"
#include "tables/table_two.h"

namespace tabrelix::sight {

namespace {

// The assumed position, the LHA at it, and the meridian angle t.
AssumedPosition chooseAssumedPosition(const SightAngles& a, const SightNames& n) {
  AssumedPosition p;
  p.lhaDr = wrapHourAngle(held(a.ghaValue + a.lonValue));
  p.apLat = assumedLatitude(a.latValue);
  p.apLatName = p.apLat == 0 ? n.decName : n.latName;
  p.apLon = held(std::floor(p.lhaDr + 0.5) - p.lhaDr + a.lonValue);
  p.lha = wrapHourAngle(held(a.ghaValue + p.apLon));
  if (p.lha > 180) {
    p.meridianAngle = 360 - p.lha;
    p.meridianName = 'E';
  } else {
    p.meridianAngle = p.lha;
    p.meridianName = 'W';
  }
  p.meridianMarker = 'N';
  if (p.meridianAngle >= 90) {
    p.meridianAngle = 180 - p.meridianAngle;
    p.meridianMarker = 'S';
  }
  p.tableLat = std::fabs(p.apLat);
  p.absDec = std::fabs(a.decValue);
  p.lhaWork = p.lha == 0 ? standins::kLhaZeroDeg : p.lha;
  p.tableT = quadrantAngle(p.lhaWork);
  return p;
}

// Table I at the AP, from the table engine's formulas with the reduction's
// stand-ins: a, A and C to a whole unit, b made positive with its name, Z'
// to 0.1 degree.
TableIValues enterTableI(const AssumedPosition& p) {
  const TableIEntry e = tableIQuantities(p.tableLat, p.tableT, kTableIReductionStandIns);
  TableIValues t;
  t.auxSide = e.auxSide;
  t.logA = roundToUnit(e.logA);
  t.logC = roundToUnit(e.logC);
  t.bAngle = std::fabs(e.b);
  const bool lowerQuadrants = p.lhaWork > 90 && p.lhaWork < 270;
  t.bName = lowerQuadrants ? contraryName(p.apLatName) : p.apLatName;
  t.zPrime = roundToTenthDegree(std::fabs(e.zPrime));
  return t;
}

// d+b by the names, rounded to table precision, and the Table II entry angle.
DPlusBValues formDPlusB(const AssumedPosition& p, const TableIValues& t, char decName,
                        bool interpolated) {
  DPlusBValues d;
  if (t.bName == decName) {
    d.dPlusB = t.bAngle + p.absDec;
    d.dPlusBName = t.bName;
  } else if (p.absDec >= t.bAngle) {
    d.dPlusB = p.absDec - t.bAngle;
    d.dPlusBName = decName;
  } else {
    d.dPlusB = t.bAngle - p.absDec;
    d.dPlusBName = t.bName;
  }
  d.dPlusBShown = d.dPlusB;
  d.dPlusB = interpolated ? roundToTenthMinute(d.dPlusB) : roundToMinute(d.dPlusB);
  d.dPlusB = tableIIAngle(d.dPlusB, kTableIIReductionStandIns);
  // A d+b of exactly 180 (a declination typed beyond 90) would enter Table II
  // at 0: it takes the same stand-in as a d+b of 0.
  d.entryAngle = tableIIAngle(d.dPlusB > 90 ? 180 - d.dPlusB : d.dPlusB, kTableIIReductionStandIns);
  return d;
}

// B to a whole unit, and Hc from A+B with its sign.
AltitudeValues findAltitude(const AssumedPosition& p, const TableIValues& t, const DPlusBValues& d,
                            bool interpolated) {
  AltitudeValues h;
  h.logB = roundToUnit(logBOf(d.entryAngle));
  const double hc = angleForLogB(t.logA + h.logB);
  h.hc = interpolated ? roundToTenthMinute(hc) : roundToMinute(hc);
  if (d.dPlusBName != p.apLatName) {
    h.hcSign = '-';
    h.hc = -std::fabs(h.hc);
  } else {
    h.hcSign = '+';
    h.hc = std::fabs(h.hc);
  }
  return h;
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

double quadrantAngle(double lhaWork) {
  double h = lhaWork;
  if (h < 0 || h > 360) h = normalizedDeg(h);
  // h is within one turn now (or not a number), where the page's folding has
  // no previous angle to fall back on: none is needed.
  return foldMeridianAngle(h, h);
}

ReductionValues reduceSight(const SightAngles& angles, const SightNames& names,
                            bool interpolation) {
  ReductionValues v;
  v.interpolated = interpolation;
  v.position = chooseAssumedPosition(angles, names);
  v.tableI = enterTableI(v.position);
  v.entry = formDPlusB(v.position, v.tableI, names.decName, interpolation);
  v.altitude = findAltitude(v.position, v.tableI, v.entry, interpolation);
  v.azimuth = reduceAzimuth(v.position, v.tableI, v.entry, v.altitude);
  return v;
}

}  // namespace tabrelix::sight
