/*
 * Enters a whole-degree triangle as a sight, has it reduced, and measures the result against the
 * exact solution. With longitude 0 and the GHA equal to the LHA, the triangle's figures pass into
 * the form unchanged. The guards are worked out afterwards from the reduction's values, so their
 * conditions must stay in step with the reduction's own rounding and replacements.
 */
#include "accuracy/grid_sight.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "accuracy/altitude_bands.h"
#include "core/numeric.h"
#include "sight/sight_reduction.h"
#include "tables/stand_ins.h"

namespace tabrelix::accuracy {

namespace {

// The guards this reduction met, told from its working values.
unsigned guardsMet(const sight::ReductionValues& r) {
  // Several guards can be met at once: 75 N, 75 N, LHA 1 without interpolation sets both the d+b
  // 90 and the A+B 0 flags.
  unsigned g = 0;
  if (r.position.lha == 0) g |= kGuardLhaZero;
  if (r.position.tableLat == 0 && r.position.tableT == 90) g |= kGuardEquatorTNinety;
  // Rounds as the form does for this setting: 89 59.87' becomes 90 without interpolation but 89
  // 59.9' with it, and only the first sets the flag.
  const double rounded =
      r.interpolated ? roundToTenthMinute(r.entry.dPlusBShown) : roundToMinute(r.entry.dPlusBShown);
  if (rounded == 0) g |= kGuardDPlusBZero;
  if (rounded == 90) g |= kGuardDPlusBNinety;
  // Compared with the constant, not with 0, because the working value already holds what replaced
  // the zero.
  if (r.tableI.auxSide == standins::kReductionZeroAuxSideDeg) g |= kGuardArcZero;
  if (r.tableI.logA + r.altitude.logB <= 0) g |= kGuardAltitudeFloor;
  return g;
}

}  // namespace

unsigned guardFlag(int i) {
  return 1u << i;
}

std::string guardKey(int i) {
  // The order must follow the bits of Guard, as must the descriptions below; the index is not
  // checked.
  static const char* const keys[kGuardCount] = {"lha_0",       "lat_0_t_90", "d_plus_b_0",
                                                "d_plus_b_90", "arc_a_0",    "a_plus_b_0"};
  return keys[i];
}

std::string guardDescription(int i) {
  static const char* const words[kGuardCount] = {"LHA 0: t taken as 0.01'",
                                                 "AP Lat 0 with t 90: cos L sin t held below 1",
                                                 "d+b rounded to 0: taken as 0.1'",
                                                 "d+b rounded to 90: taken as 89 59.9'",
                                                 "LHA 180: arc a of 0 taken as 1e-10 deg",
                                                 "A+B of 0: cosecant 1 taken as 1.0000000001"};
  return words[i];
}

SightInputs gridSightInputs(const GridTriangle& t) {
  SightInputs in;
  in.latDeg = t.lat;
  in.latMin = 0;
  in.latName = "N";
  in.decDeg = std::abs(t.dec);
  in.decMin = 0;
  in.decName = t.dec < 0 ? "S" : "N";
  in.hoDeg = 0;
  in.hoMin = 0;
  in.hoSign = "+";
  in.ghaDeg = t.lha;
  in.ghaMin = 0;
  in.lonDeg = 0;
  in.lonMin = 0;
  in.lonName = "E";
  return in;
}

TriangleMeasure measureTriangle(const GridTriangle& t, bool interpolation) {
  const SightInputs inputs = gridSightInputs(t);
  const sight::SightReduction s = sight::reduceWholeSight(inputs, interpolation);
  const sight::ReductionValues& r = s.reduction;
  TriangleMeasure m;
  m.triangle = t;
  m.interpolation = interpolation;
  m.exact = solveExactly(t.lat, t.dec, t.lha);
  m.judged = judgedAltitude(m.exact.altitude);
  m.band = bandOf(m.judged);
  m.tableHc = r.altitude.hc;
  m.tableZn = r.azimuth.zn;
  m.checkHc = s.intercept.checkHc;
  m.checkZn = s.intercept.checkZn;
  m.hcError = std::fabs(m.tableHc - m.exact.altitude) * 60;
  m.checkHcError = std::fabs(m.checkHc - m.exact.altitude) * 60;
  // With the body overhead both Zn errors stay 0, so azimuthDefined must be checked before they
  // are counted as real errors.
  if (m.exact.azimuthDefined) {
    m.znError = azimuthDifference(m.tableZn, m.exact.azimuth);
    m.checkZnError = azimuthDifference(m.checkZn, m.exact.azimuth);
  }
  m.guards = guardsMet(r);
  // AP Lat 0 takes the declination's name, so latitude 0 with declination -30 is expected as S.
  const char apName = t.lat == 0 ? inputs.decName[0] : 'N';
  m.apAsIntended = r.position.apLat == t.lat && r.position.apLatName == apName &&
                   r.position.lha == t.lha && r.position.apLon == 0 &&
                   r.position.absDec == std::abs(t.dec);
  m.allFinite = sight::everyFigureFinite(s) && std::isfinite(m.hcError) && std::isfinite(m.znError);
  return m;
}

}  // namespace tabrelix::accuracy
