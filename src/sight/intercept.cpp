#include "sight/intercept.h"

#include <cmath>

#include "core/numeric.h"
#include "core/trig.h"
#include "tables/stand_ins.h"

namespace tabrelix::sight {

namespace {

// x with a value at or beyond +-1 replaced by +-limit, inside the domain of
// arcsin and arccos.
double insideUnit(double x, double limit) {
  if (x >= 1) return limit;
  if (x <= -1) return -limit;
  return x;
}

// Rows 22 to 25: the intercept and the LOP EP by plane sailing from the AP
// along the reciprocal of Zn, then the body's altitude at the EP.
void findLopPosition(const SightAngles& a, const ReductionValues& r, InterceptValues& v) {
  v.toward = a.hoValue > r.altitude.hc;
  v.intercept = held(r.altitude.hc - a.hoValue);
  v.lopBearing = r.azimuth.zn + 180;
  if (v.lopBearing > 360) v.lopBearing -= 360;
  const double dLat = cosDeg(v.lopBearing) * v.intercept;
  const double dLon = held(sinDeg(v.lopBearing) * v.intercept / cosDeg(r.position.apLat));
  v.epLon = held(r.position.apLon + dLon);
  v.epLat = held(r.position.apLat + dLat);
  if (v.epLon > 180) v.epLon -= 360;
  if (v.epLon < -180) v.epLon += 360;
  v.epLonName = v.epLon < 0 ? 'W' : 'E';
  v.epLatName = v.epLat < 0 ? 'S' : 'N';
  v.gpLon = a.ghaValue >= 180 ? 360 - a.ghaValue : -a.ghaValue;
  // The cosine of the zenith distance: at or above 1 by rounding, and (for
  // an EP far off the globe's figures) at or below -1, kept inside arccos.
  const double c =
      insideUnit(sinDeg(v.epLat) * sinDeg(a.decValue) +
                     cosDeg(v.epLat) * cosDeg(a.decValue) * cosDeg(held(v.epLon - v.gpLon)),
                 standins::kEpCosineLimit);
  v.lopToBodyError = held(a.hoValue - (90 - toDegrees(arccos(c))));
}

}  // namespace

// Rows 26 and 27: Hc and Z by the direct formulas at the AP; contrary names
// take the latitude negative and turn Z through 180 - Z.
DirectCheck checkDirectly(const AssumedPosition& p, char decName) {
  const double k = p.apLatName == decName ? 1 : -1;
  const double lat = (p.tableLat == 0 ? standins::kReductionEquatorLatDeg : p.tableLat) * k;
  const double d = p.absDec;
  const double h = p.lhaWork;
  DirectCheck v;
  const double s = insideUnit(cosDeg(lat) * cosDeg(d) * cosDeg(h) + sinDeg(lat) * sinDeg(d),
                              standins::kCheckSineLimit);
  v.hc = toDegrees(arcsin(s));
  // On the meridian (LHA 180 above all) rounding carries this cosine a hair
  // beyond 1, where arccos has no value: it is held inside the domain too.
  const double cosZ =
      insideUnit((sinDeg(d) - sinDeg(lat) * sinDeg(v.hc)) / (cosDeg(lat) * cosDeg(v.hc)),
                 standins::kCheckSineLimit);
  v.z = toDegrees(arccos(cosZ));
  if (k == -1) v.z = 180 - v.z;
  const bool east = h > 180;
  v.side = east ? 'E' : 'W';
  if (p.apLatName == 'N') {
    v.name = 'N';
    v.zn = east ? v.z : 360 - v.z;
  } else {
    v.name = 'S';
    v.zn = east ? 180 - v.z : 180 + v.z;
  }
  return v;
}

InterceptValues finishReduction(const SightAngles& angles, const SightNames& names,
                                const ReductionValues& reduction) {
  InterceptValues v;
  findLopPosition(angles, reduction, v);
  const DirectCheck check = checkDirectly(reduction.position, names.decName);
  v.checkHc = check.hc;
  v.checkZ = check.z;
  v.checkName = check.name;
  v.checkSide = check.side;
  v.checkZn = check.zn;
  return v;
}

}  // namespace tabrelix::sight
