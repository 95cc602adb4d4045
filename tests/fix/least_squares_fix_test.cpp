#include "fix/least_squares_fix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace tabrelix::fix {
namespace {

// Lines drawn through a known point (3 N, 4 E of the estimate): the
// intercept of each is that point's projection on its azimuth.
std::vector<SheetLine> linesThrough(double north, double east, std::initializer_list<double> zns) {
  std::vector<SheetLine> lines;
  for (double zn : zns) {
    const double r = zn * 3.141592653589793 / 180;
    lines.push_back({zn, north * std::cos(r) + east * std::sin(r)});
  }
  return lines;
}

TEST(LeastSquaresFix, LinesThroughOnePointCrossThere) {
  for (auto zns : {std::initializer_list<double>{0, 90}, {30, 150, 270}, {10, 100, 200, 300}}) {
    const auto lines = linesThrough(3, 4, zns);
    const SheetFix fix = solveLines(lines);
    ASSERT_TRUE(fix.solved);
    EXPECT_NEAR(fix.northNm, 3, 1e-9);
    EXPECT_NEAR(fix.eastNm, 4, 1e-9);
    for (const SheetLine& line : lines) EXPECT_NEAR(residualNm(line, 3, 4), 0, 1e-9);
  }
}

// A cocked hat worked by hand: lines N (p 1), E (p 1) and NE (p 0). With
// c = s = 0.7071: A = 1.5, B = 0.5, C = 1.5, D = 1, E = 1, G = 2;
// north = (1.5 - 0.5) / 2 = 0.5, east = 0.5; residuals 0.5, 0.5, -0.7071.
TEST(LeastSquaresFix, CockedHatByHand) {
  const std::vector<SheetLine> lines = {{0, 1}, {90, 1}, {45, 0}};
  const SheetFix fix = solveLines(lines);
  ASSERT_TRUE(fix.solved);
  EXPECT_NEAR(fix.normal.a, 1.5, 1e-12);
  EXPECT_NEAR(fix.normal.b, 0.5, 1e-12);
  EXPECT_NEAR(fix.northNm, 0.5, 1e-12);
  EXPECT_NEAR(fix.eastNm, 0.5, 1e-12);
  EXPECT_NEAR(residualNm(lines[2], 0.5, 0.5), -std::sqrt(0.5), 1e-12);
}

// Two lines crossing at the estimate and a third, 1 NM north of it, of
// weight w: the fix goes w / (1 + w) of the way north to it.
TEST(LeastSquaresFix, AWeakerLinePullsLess) {
  for (double w : {1.0, 0.25, 4.0}) {
    SCOPED_TRACE(w);
    const SheetFix fix = solveLines(std::vector<SheetLine>{{0, 0}, {90, 0}, {0, 1, w}});
    ASSERT_TRUE(fix.solved);
    EXPECT_NEAR(fix.northNm, w / (1 + w), 1e-12);
    EXPECT_NEAR(fix.eastNm, 0, 1e-12);
  }
}

TEST(LeastSquaresFix, ParallelLinesDoNotCross) {
  EXPECT_FALSE(solveLines(std::vector<SheetLine>{{40, 1}, {220, 3}, {40, -2}}).solved);
  EXPECT_FALSE(solveLines(std::vector<SheetLine>{{40, 1}}).solved);
}

// The widest cut is the largest angle between any two lines, 0 to 90.
TEST(LeastSquaresFix, WidestCut) {
  struct Case {
    std::vector<double> zns;
    double cut;
  };
  for (const Case& c : {Case{{10}, 0}, Case{{10, 190}, 0}, Case{{10, 30}, 20}, Case{{350, 10}, 20},
                        Case{{0, 60, 120}, 60}, Case{{5, 95, 15, 200}, 90},
                        Case{{5, 100, 15, 200}, 85}, Case{{0, 135}, 45}}) {
    std::vector<SheetLine> lines;
    for (double zn : c.zns) lines.push_back({zn, 0});
    EXPECT_NEAR(widestCutDeg(lines), c.cut, 1e-9) << ::testing::PrintToString(c.zns);
  }
}

// For sets of lines large and small, clustered or spread, the widest cut is
// the largest angle of any pair, found pair by pair here.
TEST(LeastSquaresFix, WidestCutIsTheWidestOfEveryPair) {
  std::mt19937 random(208);
  for (const std::size_t n : {2u, 3u, 7u, 40u, 300u}) {
    for (const double spread : {2.0, 45.0, 100.0, 360.0}) {
      std::uniform_real_distribution<double> zn(170.0, 170.0 + spread);
      std::vector<SheetLine> lines;
      for (std::size_t i = 0; i < n; ++i) lines.push_back({std::fmod(zn(random), 360.0), 0});
      double widest = 0;
      for (const SheetLine& a : lines) {
        for (const SheetLine& b : lines) {
          const double apart = std::fmod(std::fabs(a.znDeg - b.znDeg), 180.0);
          widest = std::max(widest, std::min(apart, 180.0 - apart));
        }
      }
      EXPECT_NEAR(widestCutDeg(lines), widest, 1e-9) << n << " lines over " << spread << "°";
    }
  }
}

// Two lines at right angles, N and E: the ellipse is a circle of
// sigma sqrt(5.991) = 2.4477 sigma. Lines of Zn 0 and 30 cut narrowly, so the
// ellipse is long along them: the lines run 090 and 120, the axis 105.
TEST(LeastSquaresFix, ErrorEllipse) {
  const ErrorEllipse circle =
      errorEllipse95(solveLines(std::vector<SheetLine>{{0, 0}, {90, 0}}).normal, 1.0);
  EXPECT_NEAR(circle.semiMajorNm, 2.44775, 1e-5);
  EXPECT_NEAR(circle.semiMinorNm, 2.44775, 1e-5);

  // Normal matrix of Zn 0 and 30: A = 1.75, B = 0.4330, C = 0.25, G = 0.25.
  // Covariance [[1, -1.7321], [-1.7321, 7]]: eigenvalues 7.4641 and 0.5359.
  const ErrorEllipse narrow =
      errorEllipse95(solveLines(std::vector<SheetLine>{{0, 0}, {30, 0}}).normal, 1.0);
  EXPECT_NEAR(narrow.semiMajorNm, 2.44775 * std::sqrt(7.4641016), 1e-4);
  EXPECT_NEAR(narrow.semiMinorNm, 2.44775 * std::sqrt(0.5358984), 1e-4);
  EXPECT_NEAR(narrow.majorAxisDeg, 105, 1e-9);
}

}  // namespace
}  // namespace tabrelix::fix
