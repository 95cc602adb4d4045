#pragma once

#include <cmath>

#include "sight/azimuth.h"
#include "sight/intercept.h"
#include "sight/reduction.h"
#include "sight/sight_angles.h"

// The whole reduction of one sight in one pure call, for the work form and
// for any tool that reduces many sights.
namespace tabrelix::sight {

struct SightReduction {
  ReductionValues reduction;  // AP, Table I, d+b, Hc, C+D, Z", Z, Zn
  InterceptValues intercept;  // intercept, LOP EP, LOP-to-body error, direct check
};

// Reduces one sight given as signed angles and names.
inline SightReduction reduceWholeSight(const SightAngles& angles, const SightNames& names,
                                       bool interpolation) {
  SightReduction result;
  result.reduction = reduceSight(angles, names, interpolation);
  result.intercept = finishReduction(angles, names, result.reduction);
  return result;
}

// Reduces one sight as entered (names already folded).
inline SightReduction reduceWholeSight(const SightInputs& inputs, bool interpolation) {
  return reduceWholeSight(computeSightAngles(inputs), sightNamesOf(inputs), interpolation);
}

// True when every figure of the reduction and of its check is a finite
// number: what the work form shows is then numbers or the "%" mark only.
inline bool everyFigureFinite(const SightReduction& s) {
  const ReductionValues& r = s.reduction;
  const InterceptValues& i = s.intercept;
  for (double x : {r.position.lhaDr,
                   r.position.apLat,
                   r.position.apLon,
                   r.position.lha,
                   r.position.meridianAngle,
                   r.position.lhaWork,
                   r.position.tableT,
                   r.tableI.auxSide,
                   r.tableI.logA,
                   r.tableI.bAngle,
                   r.tableI.zPrime,
                   r.entry.dPlusBShown,
                   r.entry.dPlusB,
                   r.entry.entryAngle,
                   r.altitude.logB,
                   r.altitude.hc,
                   r.tableI.logC,
                   r.azimuth.logD,
                   r.azimuth.cPlusD,
                   r.azimuth.zSecond,
                   r.azimuth.zAngle,
                   r.azimuth.zn,
                   i.intercept,
                   i.lopBearing,
                   i.epLat,
                   i.epLon,
                   i.gpLon,
                   i.lopToBodyError,
                   i.checkHc,
                   i.checkZ,
                   i.checkZn}) {
    if (!std::isfinite(x)) return false;
  }
  return true;
}

}  // namespace tabrelix::sight
