#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

// The position that fits a set of lines of position best, by least squares,
// on a flat sheet around an estimated position. This is the nautical
// almanac's method: with Z the azimuth and p the intercept of each line
// (NM, toward positive) measured from the estimate,
//   A = sum cos^2 Z, B = sum sin Z cos Z, C = sum sin^2 Z,
//   D = sum p cos Z, E = sum p sin Z, G = AC - B^2,
// the fix lies (CD - BE)/G north and (AE - BD)/G east of the estimate.
// Lines that are not equally good are weighted: each sum takes a line's
// terms times its weight, (sigma0 / its standard error)^2 for a standard
// error sigma0 of weight 1 (all weights 1 is the almanac's method as it is).
// Pure: no I/O, no state.
namespace tabrelix::fix {

// One line of position on the sheet: the points X (NM north and east of the
// estimate) with X . (cos Zn, sin Zn) = interceptNm.
struct SheetLine {
  double znDeg = 0;        // true azimuth of the body
  double interceptNm = 0;  // from the estimate, toward the body positive
  double weight = 1;       // > 0: (sigma0 / the line's standard error)^2
};

// The normal equations of a set of lines: A, B, C as above (weighted).
struct NormalMatrix {
  double a = 0, b = 0, c = 0;
  double determinant() const { return a * c - b * b; }
};

struct SheetFix {
  bool solved = false;  // false when the lines do not cross (G of 0)
  double northNm = 0;   // the fix from the estimate
  double eastNm = 0;
  NormalMatrix normal;
};

// The least-squares crossing of `lines` (two or more that are not parallel).
SheetFix solveLines(std::span<const SheetLine> lines);

// The lines read one by one, line(i) for i below `count`: lines held inside
// larger records (a fix's lines of position), crossed without a copy of a
// million of them.
using SheetLineAt = std::function<const SheetLine&(std::size_t i)>;
SheetFix solveLines(std::size_t count, const SheetLineAt& line);

// The crossing given by the normal equations `normal` with D = dNm and
// E = eNm: not solved when the lines behind them do not cross.
SheetFix solveNormal(const NormalMatrix& normal, double dNm, double eNm);

// Signed distance (NM) from the point (northNm, eastNm) to `line`: positive
// when the line lies beyond the point toward the body.
double residualNm(const SheetLine& line, double northNm, double eastNm);

// The widest angle (degrees, 0 to 90) at which any two of the lines cut:
// 0 when all are parallel or there are fewer than two.
double widestCutDeg(std::span<const SheetLine> lines);
double widestCutDeg(std::size_t count, const SheetLineAt& line);

// An error ellipse: semi-axes in NM, the major axis as a true bearing
// from 0 to below 180 degrees.
struct ErrorEllipse {
  double semiMajorNm = 0;
  double semiMinorNm = 0;
  double majorAxisDeg = 0;
};

// The 95 % ellipse of a least-squares fix when a line of weight 1 has the
// standard error `sigmaNm`: the covariance sigma^2 [[C, -B], [-B, A]] / G
// scaled by the 95 % point of a two-dimensional normal, sqrt(5.991).
ErrorEllipse errorEllipse95(const NormalMatrix& normal, double sigmaNm);

}  // namespace tabrelix::fix
