#pragma once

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

}  // namespace tabrelix::sight
