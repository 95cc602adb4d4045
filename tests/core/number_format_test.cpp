#include "core/number_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace tabrelix {
namespace {

struct FreeCase {
  double value;
  const char* shown;
};

TEST(FreeFormat, FixedAndExponentForms) {
  const FreeCase cases[] = {
      // Small whole numbers and fractions without a leading zero.
      {1, " 1 "},
      {0, " 0 "},
      {-2.5, "-2.5 "},
      {0.4, " .4 "},
      {0.05, " .05 "},
      {1200, " 1200 "},
      {33.7, " 33.7 "},
      {1.0 / 3, " .3333333333333333 "},
      // Sixteen significant digits, then the exponent form.
      {12345678901.23456, " 12345678901.23456 "},
      {1e-16, " .0000000000000001 "},
      {1.5e-16, " 1.5D-16 "},
      {1e20, " 1D+20 "},
      {1.5e-17, " 1.5D-17 "},
      {-1e100, "-1D+100 "},
      {4.7, " 4.7 "},
      // The shortest digits that read back as the same number, when 16 or
      // fewer suffice: what was typed, not 9.800000000000001.
      {9.8, " 9.8 "},
      {0.1 + 0.2, " .3 "},  // 17 digits needed: rounded to 16, zeros dropped
      {2.0 / 3, " .6666666666666666 "},
      {1e16, " 1D+16 "},
      {1234567890123456.0, " 1234567890123456 "},
      // Values at the edge of the double range show as numbers, never inf.
      {std::numeric_limits<double>::max(), " 1.797693134862316D+308 "},
      {std::numeric_limits<double>::infinity(), " 1.797693134862316D+308 "},
      {-std::numeric_limits<double>::infinity(), "-1.797693134862316D+308 "},
      {std::numeric_limits<double>::denorm_min(), " 5D-324 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(freeFormat(c.value), c.shown);
  }
}

struct PictureCase {
  const char* picture;
  double value;
  const char* shown;
};

TEST(PictureFormat, RoundingSpareAndOverflow) {
  const PictureCase cases[] = {
      // Whole-number pictures round halves away from zero.
      {"###", 0.4, "  0"},
      {"###", 0.5, "  1"},
      {"###", 2.5, "  3"},
      {"###", -2.5, " -3"},
      {"######", 10205.999, " 10206"},
      {"##", 100, "%100"},
      {"### ", 12, " 12 "},
      {"#### ", 21.45, "  21 "},
      {" ##", 5, "  5"},
      {"0#", 5, "05"},
      // One decimal: the 16-digit first rounding makes 12.35 round up.
      {"##.#", 12.35, "12.4"},
      {"#.#", 0.25, "0.3"},
      {"##.#", 5.25, " 5.3"},
      {"##.#", 0, " 0.0"},
      {"##.#", -5.3, "-5.3"},
      {"##.#", 0.04, " 0.0"},
      {"##.#", 0.05, " 0.1"},
      {"##.#", 0.5, " 0.5"},
      {"#.#", 0.5, "0.5"},
      {"##.#", -0.5, "-0.5"},
      {"#.#", -0.5, "-.5"},
      {"##.#", -0.04, "-0.0"},
      {"0#.#", 5.3, "05.3"},
      {"0#.#", 0, "00.0"},
      {"##.# ", 21.45, "21.5 "},
      {"##.##", 63.4349, "63.43"},
      {"#.##", 1, "1.00"},
      {"######.#", 224657.87, "224657.9"},
      // Overflow: "%" and the number without spare positions.
      {"##.#", 123.4, "%123.4"},
      {"#.#", 9.96, "%10.0"},
      {"#.#", -5.3, "%-5.3"},
      {"####.#", -31.0, " -31.0"},
      {"###.#", 99.96, "100.0"},
      // Far too wide for the field (more than four positions short): exponent form.
      {"##", 1e20, "%1D+20"},
      {"######", -1.5e300, "%-1.5D+300"},
      {"##.#", std::numeric_limits<double>::infinity(), "%1.797693134862316D+308"},
      {"##.#", std::numeric_limits<double>::quiet_NaN(), "%****"},
      {"###", 999999, "%999999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + " " + c.shown);
    EXPECT_EQ(pictureFormat(c.picture, c.value), c.shown);
  }
}

}  // namespace
}  // namespace tabrelix

namespace tabrelix {
namespace {

// The digit source's contract: digits of the exact binary value, halves up,
// and any count of digits asked for is answered from within its range.
TEST(SignificantDigits, ExactDigitsHalvesUpAndTheRangeOfCounts) {
  struct Case {
    double value;
    int significant;
    const char* digits;
    int pointPosition;
  };
  const Case cases[] = {
      {1.25, 2, "13", 1},                    // an exact tie rounds up, not to even
      {0.125, 2, "13", 0},                   // likewise below 1
      {0.1, 20, "10000000000000000555", 0},  // past 17: the binary value spelled out
      {0.1, 60, "1000000000000000055511151231257827021181583404541015625", 0},
      {0.1, 61, "1000000000000000055511151231257827021181583404541015625", 0},  // past 60
      {0.1, 1000, "1000000000000000055511151231257827021181583404541015625", 0},
      {9.96, 0, "1", 2},  // fewer than one digit: one digit, 9.96 rounds to 10
      {9.96, -3, "1", 2},
      {1e308 * 10, 3, "18", 309},  // an infinity counts as the largest double
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " to " << c.significant);
    const DecimalDigits d = significantDigits(c.value, c.significant);
    EXPECT_EQ(d.digits, c.digits);
    EXPECT_EQ(d.pointPosition, c.pointPosition);
  }
}

}  // namespace
}  // namespace tabrelix
