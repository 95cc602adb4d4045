#pragma once

#include "tables/stand_ins.h"

// Table II of H.O. 208, entered with the d+b angle: B and D of one minute
// row, the three figures in the heading of a page, the page that holds an
// angle, and the two inverse look-ups that turn A+B into Hc and C+D into the
// angle whose complement is Z". The one source of these formulas: the pages
// and the sight reduction both take them from here. Pure functions, no state.
namespace tabrelix {

// The stand-ins for a Table II angle of 0 and of 90 degrees, where csc or
// cot is infinite (see tables/stand_ins.h).
struct TableIIStandIns {
  double zeroDeg = 0;
  double ninetyDeg = 0;
};
// The pages: the rows for 0 deg 00' and 90 deg 00'.
inline constexpr TableIIStandIns kTableIIPageStandIns{standins::kPageZeroRowDeg,
                                                      standins::kPageNinetyRowDeg};
// The sight reduction: a d+b (or Table II entry) rounded to 0 or to 90.
inline constexpr TableIIStandIns kTableIIReductionStandIns{standins::kDPlusBZeroDeg,
                                                           standins::kDPlusBNinetyDeg};

// angleDeg, or its stand-in when it is exactly 0 or 90.
double tableIIAngle(double angleDeg, const TableIIStandIns& standIns);

// B of an angle (degrees, not a multiple of 180), unrounded: 100000 x
// log10 |csc x|, in table units; 0 at 90 degrees.
double logBOf(double angleDeg);

// 1000 x log10 |cot x| of an angle (degrees, not a multiple of 90), unrounded,
// before the 10,000 convention: negative from 45 to 135 degrees.
double logCotOf(double angleDeg);

// One row of page n, minute m.
struct TableIIEntry {
  double angle = 0;  // degrees: n + m/60, 0 used as 0.00166 and 90 as 89.99834
  double logB = 0;   // table units: 100000 x log10(csc angle), 0.0000182 to 453801.45
  double logD = 0;   // table units: 1000 x log10(cot angle), +10000 from 45 deg on;
                     // 0 at 45 deg 00'; never between 4538.02 and 5461.98
  double zCorr = 0;  // fraction of a degree: (60 - m)/60, 1 down to 0
};

// The heading figures of page n: sums over its 61 rows, each divided by 60.
struct TableIIPageFigures {
  double pageBFigure = 0;  // sum of B / 60
  double pageDFigure = 0;  // sum of D / 60
  double pageBStep = 0;    // sum of the 60 decreases of B / 60, never negative
};

// Row m (whole minutes 0 to 60) of page n (whole degrees 0 to 89).
TableIIEntry computeTableIIEntry(double n, double m);

// The heading figures of page n (0 to 89).
TableIIPageFigures computeTableIIPageFigures(double n);

// The page (0 to 89) that holds the d+b angle y in degrees: its whole degrees
// below 90; from 90 to 180 the page whose lower label is y's whole degrees
// (179 - whole degrees, so 90 gives 89 and 179.5 gives 0), and 180 itself,
// the 179 deg 60' of page 0, gives 0. Outside 0..180 no page holds y and
// currentPage is returned.
double tableIIPageForAngle(double y, double currentPage);

// The altitude look-up: the angle in degrees (0 to below 90) whose B equals
// the sum v (table units). Sums of 0 or less give 89.99919 (the cosecant is
// raised to 1.0000000001); a sum so large that its cosecant exceeds the
// double range gives 0, the limit of the angle as the sum grows.
double angleForLogB(double v);

// The angle in degrees (0 to 90) whose cotangent is 10^(w/1000): the
// inverse of logCotOf. Finite for every finite w.
double angleForLogCotangent(double w);

// The azimuth look-up: the angle in degrees (0 to 90) whose D equals the sum
// w (table units). Sums above 5000 are read as angles of 45 deg or more;
// Z" = 90 - result. Finite for every finite w.
double angleForLogD(double w);

}  // namespace tabrelix
