#pragma once

#include "tables/stand_ins.h"

// Table I and Table I-A of H.O. 208: for a latitude L and a meridian angle t,
// the quantities b, A, C and Z' of one table row, and the page angle that an
// entered meridian angle is listed under. The one source of these formulas:
// the pages and the sight reduction both take them from here. Pure
// functions, no state.
namespace tabrelix {

// The stand-ins a caller enters Table I with (see tables/stand_ins.h).
struct TableIStandIns {
  double equatorLatDeg = 0;   // for a latitude of exactly 0
  double poleLatDeg = 0;      // for a latitude of exactly 90
  double zeroAuxSideDeg = 0;  // for an arc a of exactly 0
};
// The pages: rows at the equator and the pole, and page 0.
inline constexpr TableIStandIns kTableIPageStandIns{
    standins::kPageEquatorLatDeg, standins::kPagePoleLatDeg, standins::kPageZeroAuxSideDeg};
// The sight reduction: an AP on the equator, and an LHA of 180.
inline constexpr TableIStandIns kTableIReductionStandIns{standins::kReductionEquatorLatDeg,
                                                         standins::kReductionPoleLatDeg,
                                                         standins::kReductionZeroAuxSideDeg};

// The quantities of one Table I entry, unrounded (rounding is the caller's).
struct TableIEntry {
  double lat = 0;      // degrees: the latitude as used, after its stand-in
  double b = 0;        // degrees: pole to the foot of the perpendicular, -90 to 90
                       // (0 to 90 on the pages, t 0 to 89)
  double auxSide = 0;  // degrees: the perpendicular a, its stand-in where it would be 0
  double logA = 0;     // table units: 100000 x log10(sec a), 0 to about 175814.5 on the pages
  double logC = 0;     // table units: 1000 x log10(csc a), about 0.07 to 12516.3 on the pages
  double zPrime = 0;   // degrees: zenith angle between meridian and perpendicular, 0 to 180
                       // (1 to 90 on the pages)
};

// b, a, A, C and Z' for latitude latDeg and meridian angle tDeg (degrees; a
// caller folds t into 0..90 first). cos L sin t at +-1 is held at
// +-kSineLimit, and csc a beyond the double range at the largest double, so
// every figure is finite for finite arguments.
TableIEntry tableIQuantities(double latDeg, double tDeg, const TableIStandIns& standIns);

// The entered meridian angle t (degrees, any value) folded into 0..90 by its
// absolute value: T, 180 - T, T - 180 or 360 - T for T below 90, 180, 270
// and up to 360 inclusive. Above 360 the previous folded angle is kept, so a
// page repeats the one before (0 before any).
double foldMeridianAngle(double t, double previousFolded);

// The whole-degree page of a folded angle (0..90): truncated toward zero,
// with 90 itself listed on page 89. Result 0 to 89.
double pageMeridianAngle(double folded);

// One page row: latitude in whole degrees 0 to 90, page angle 0 to 89 degrees.
TableIEntry computeTableIEntry(double latitude, double pageAngle);

}  // namespace tabrelix
