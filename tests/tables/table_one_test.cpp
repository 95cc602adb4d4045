#include "tables/table_one.h"

#include <gtest/gtest.h>

#include "core/constants.h"

namespace tabrelix {
namespace {

struct FoldCase {
  double t;
  double previous;
  double folded;
  double page;
};

// The sign is dropped first, so -359.5 folds as 359.5 to 360 - 359.5 = 0.5. The page is the whole
// degrees, but 90 goes to page 89, the last one.
TEST(TableIPageAngle, FoldsEveryQuadrantAndKeepsThePreviousAbove360) {
  const FoldCase cases[] = {
      {0, 17, 0, 0},       {180, 17, 0, 0},         {360, 17, 0, 0},      {90, 0, 90, 89},
      {270, 0, 90, 89},    {-30, 0, 30, 30},        {45, 0, 45, 45},      {135, 0, 45, 45},
      {225, 0, 45, 45},    {315, 0, 45, 45},        {89.6, 0, 89.6, 89},  {179.5, 0, 0.5, 0},
      {-359.5, 0, 0.5, 0}, {360.5, 12.5, 12.5, 12},  // above 360: the previous page again
      {400, 0, 0, 0},      {1e308, 30, 30, 30},     {-1e308, 30, 30, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    const double folded = foldMeridianAngle(c.t, c.previous);
    EXPECT_DOUBLE_EQ(folded, c.folded);
    EXPECT_EQ(pageMeridianAngle(folded), c.page);
  }
}

struct EntryCase {
  double lat;
  double page;
  double b;        // degrees
  double auxSide;  // degrees
  double logA;
  double logC;
  double zPrime;  // degrees
};

// For latitude 30 on page 45, the sine of the auxiliary side is cos 30 x sin 45 = 0.6124, giving
// 37.7612 degrees. A is 100,000 times the log of its secant, 10206, and C is 1000 times the log of
// its cosecant, 213.
TEST(TableIEntry, TabulatedFigures) {
  const EntryCase cases[] = {
      {30, 45, 50.7685, 37.7612, 10205.999, 212.984, 63.4349},
      {45, 45, 35.2644, 30.0000, 6246.937, 301.030, 54.7356},
      {0, 89, 90.0000, 89.0000, 175814.468, 0.066, 90.0000},
      {90, 89, 0.0000, 0.0000, 0.000, 10758.185, 1.0000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "lat " << c.lat << " page " << c.page);
    const TableIEntry e = computeTableIEntry(c.lat, c.page);
    EXPECT_NEAR(e.b, c.b, 0.00005);
    EXPECT_NEAR(e.auxSide, c.auxSide, 0.00005);
    EXPECT_NEAR(e.logA, c.logA, 0.0005);
    EXPECT_NEAR(e.logC, c.logC, 0.0005);
    EXPECT_NEAR(e.zPrime, c.zPrime, 0.00005);
  }
}

// The comparisons are exact because the entry must report the substituted latitude, not the one
// passed in.
TEST(TableIEntry, PoleAndEquatorUseTheirSubstitutes) {
  EXPECT_EQ(computeTableIEntry(0, 30).lat, 1e-9);
  EXPECT_EQ(computeTableIEntry(90, 30).lat, 89.999999999);
  EXPECT_EQ(computeTableIEntry(45, 30).lat, 45);
  // Latitude 90 on page 1 has the largest C of all pages.
  EXPECT_NEAR(computeTableIEntry(90, 1).logC, 12516.264, 0.0005);
}

TEST(TableIEntry, PageZeroIsTheMeridianOnBothTables) {
  for (double lat : {0.0, 1.0, 30.0, 65.0, 66.0, 89.0, 90.0}) {
    SCOPED_TRACE(lat);
    const TableIEntry e = computeTableIEntry(lat, 0);
    EXPECT_NEAR(e.b, 90 - lat, 1.1e-9);              // latitude 90 is used as 89.999999999
    EXPECT_EQ(e.auxSide, 1e-12 * degreesPerRadian);  // 1e-12 radian
    EXPECT_NEAR(e.logA, 0, 1e-12);
    // The cosecant of 1e-12 radian is 1e12, so C is 1000 x 12 whatever the latitude.
    EXPECT_NEAR(e.logC, 12000, 1e-9);
    EXPECT_DOUBLE_EQ(e.zPrime, 90);
  }
}

}  // namespace
}  // namespace tabrelix
