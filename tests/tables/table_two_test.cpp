/*
 * Checks Table II in both directions. Going forward, a page and a minute give an angle with its B
 * and D, and a page's rows give its summary figures. Going back, a sum of logarithms gives an
 * angle, whose whole degrees choose the page to list. Many cases sit at the ends of the table, at
 * 45 degrees where D changes form, or near the limits of a double.
 */
#include "tables/table_two.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tabrelix {
namespace {

// B falls from 453801 to 0.0000182 over the table, so each row brings its own tolerance for it.
struct RowCase {
  double n;
  double m;
  double angle;
  double logB;
  double bTolerance;
  double logD;
};

// B is 100,000 times the log cosecant and D 1000 times the log cotangent. Past 45 degrees that
// cotangent log is negative and 10,000 is added: at 45 01' it is -0.25, so D is 9999.75.
TEST(TableIIEntry, RowsAtTheSubstitutesAndAround45) {
  const RowCase cases[] = {
      {0, 0, 0.00166, 453801.45, 0.005, 4538.01},
      {30, 0, 30, 30103.00, 0.005, 238.56},
      {44, 60, 45, 15051.50, 0.005, 0},  // 45 deg 00': D is 0, not 10000
      {45, 0, 45, 15051.50, 0.005, 0},
      {45, 1, 45 + 1.0 / 60, 15038.87, 0.005, 9999.75},
      {89, 60, 89.99834, 0.0000182, 0.00000005, 5461.99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "page " << c.n << " minute " << c.m);
    const TableIIEntry e = computeTableIIEntry(c.n, c.m);
    EXPECT_DOUBLE_EQ(e.angle, c.angle);
    EXPECT_NEAR(e.logB, c.logB, c.bTolerance);
    EXPECT_NEAR(e.logD, c.logD, 0.005);
    EXPECT_DOUBLE_EQ(e.zCorr, (60 - c.m) / 60);
  }
}

// D tops out at 4538.01 below 45 degrees and starts from 5461.99 above, so the empty gap lets a D
// value alone tell which half it came from.
TEST(TableIIEntry, NoDBetweenTheTwoHalvesOfTheTable) {
  for (int n = 0; n <= 89; ++n) {
    for (int m = 0; m <= 60; ++m) {
      const double d = computeTableIIEntry(n, m).logD;
      EXPECT_FALSE(d > 4538.02 && d < 5461.98) << n << " " << m << " " << d;
    }
  }
}

struct FiguresCase {
  double n;
  double b;
  double d;
  double step;
};

// The step is the fall in B across the page divided by 60: on page 30, (30103 - 28816) / 60 =
// 21.45.
TEST(TableIIPageFigures, SumsOver61RowsDividedBy60) {
  const FiguresCase cases[] = {
      {0, 224657.87, 2246.56, 4633.12},
      {30, 29946.25, 233.70, 21.45},
      {89, 2.26, 7920.11, 0.11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    const TableIIPageFigures f = computeTableIIPageFigures(c.n);
    EXPECT_NEAR(f.pageBFigure, c.b, 0.005);
    EXPECT_NEAR(f.pageDFigure, c.d, 0.005);
    EXPECT_NEAR(f.pageBStep, c.step, 0.005);
  }
}

struct PageCase {
  double y;
  double page;
};

// Above 90 the page is 179 less the whole degrees, so 91.5 gives 179 - 91 = 88; 180 is held at
// page 0. Outside 0 to 180 the current page is kept.
TEST(TableIIPageForAngle, UpperAndLowerLabelsAndOutsideTheTable) {
  constexpr double current = 17;
  const PageCase cases[] = {
      {0, 0},        {45.5, 45},     {89.999, 89},      {90, 89},         {91, 88},
      {91.5, 88},    {91.99, 88},    {179, 0},          {179.5, 0},       {180, 0},
      {-1, current}, {181, current}, {-1e308, current}, {1e308, current},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    EXPECT_EQ(tableIIPageForAngle(c.y, current), c.page);
  }
}

struct LookUpCase {
  double sum;
  double angle;
  double tolerance;
  double page;
};

// The page a look-up lists: the page of the whole degrees of its angle.
double pageOf(double angle) {
  // No look-up case expects page 17, so an angle that falls outside the table shows up as a
  // failure.
  return tableIIPageForAngle(std::trunc(angle), 17);
}

// A sum of zero or less has no angle short of 90 and is held at 89.99919. The pair 30102 and 30103
// straddles 30 degrees: the second lands a hair below it and so lists page 29.
TEST(AngleForLogB, AltitudeFromAPlusB) {
  constexpr double huge = std::numeric_limits<double>::max();
  const LookUpCase cases[] = {
      {0, 89.99919, 0.000005, 89},
      {-500, 89.99919, 0.000005, 89},
      {-huge, 89.99919, 0.000005, 89},
      {30102, 30.00076, 0.000005, 30},
      {30103, 29.9999997, 0.00000005, 29},
      {100000, 5.739, 0.0005, 5},
      {453801, 0.00166, 0.000005, 0},
      // Past the double range the cosecant is unbounded: the angle's limit, 0.
      {30825471, 0, 1e-300, 0},
      {3.1e7, 0, 0, 0},
      {1e308, 0, 0, 0},
      {huge, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sum);
    const double x = angleForLogB(c.sum);
    EXPECT_TRUE(std::isfinite(x));
    EXPECT_NEAR(x, c.angle, c.tolerance);
    EXPECT_EQ(pageOf(x), c.page);
  }
}

// Sums 2000 and 12000 agree because the extra 10,000 is taken off; 8000 stands for -2000, which
// gives the complement, 90 - 0.573 = 89.427.
TEST(AngleForLogD, AzimuthFromCPlusD) {
  constexpr double huge = std::numeric_limits<double>::max();
  const LookUpCase cases[] = {
      {2000, 0.573, 0.0005, 0},
      {12000, 0.573, 0.0005, 0},
      {8000, 89.427, 0.0005, 89},
      {4538, 0.00166, 0.00001, 0},
      {5462, 89.99834, 0.00001, 89},
      {0, 45, 1e-12, 45},
      {-huge, 90, 0, 89},
      {huge, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sum);
    const double x = angleForLogD(c.sum);
    EXPECT_TRUE(std::isfinite(x));
    EXPECT_NEAR(x, c.angle, c.tolerance);
    EXPECT_EQ(pageOf(x), c.page);
  }
  EXPECT_NEAR(90 - angleForLogD(2000), 89.427, 0.0005);  // Z"
  EXPECT_NEAR(90 - angleForLogD(8000), 0.573, 0.0005);
}

}  // namespace
}  // namespace tabrelix
