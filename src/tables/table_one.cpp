#include "tables/table_one.h"

#include <cmath>

#include "core/numeric.h"
#include "core/trig.h"

namespace tabrelix {

TableIEntry tableIQuantities(double latDeg, double tDeg, const TableIStandIns& standIns) {
  TableIEntry e;
  e.lat = latDeg;
  if (e.lat == 0) e.lat = standIns.equatorLatDeg;
  if (e.lat == 90) e.lat = standIns.poleLatDeg;
  double sine = cosDeg(e.lat) * sinDeg(tDeg);
  if (sine >= 1) sine = standins::kSineLimit;
  if (sine <= -1) sine = -standins::kSineLimit;
  e.auxSide = toDegrees(arcsin(sine));
  if (e.auxSide == 0) e.auxSide = standIns.zeroAuxSideDeg;
  e.logA = 100000 * commonLog(1 / cosDeg(e.auxSide));
  // An arc a of a few 1e-300 degrees (an LHA typed that small) has a
  // cosecant beyond the double range; it is held at the largest double.
  e.logC = 1000 * commonLog(std::fabs(held(1 / sinDeg(e.auxSide))));
  e.b = toDegrees(std::atan(cosDeg(tDeg) / tanDeg(e.lat)));
  e.zPrime = toDegrees(arccot(sinDeg(e.lat) * tanDeg(tDeg)));
  return e;
}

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
  return tableIQuantities(latitude, pageAngle, kTableIPageStandIns);
}

}  // namespace tabrelix
