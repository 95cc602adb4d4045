#include "core/angle_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace tabrelix {
namespace {

// The degree sign is one code page 437 byte in the model; written here as °.
std::string shown(double value, AngleStyle style) {
  std::string text = formatAngle(value, style);
  std::string out;
  for (char c : text) out += c == '\xF8' ? std::string("°") : std::string(1, c);
  return out;
}

TEST(FormatAngle, SevenStylesCarryAndSign) {
  using S = AngleStyle;
  struct Case {
    double value;
    AngleStyle style;
    const char* text;
  } cases[] = {
      // 30.55 degrees in every style.
      {30.55, S::signedDeg3Tenths, "  30°33.0'"},
      {30.55, S::deg3Tenths, " 30°33.0'"},
      {30.55, S::deg3Whole, " 30°33'"},
      {30.55, S::signedDeg2Tenths, " 30°33.0'"},
      {30.55, S::deg2Tenths, "30°33.0'"},
      {30.55, S::deg2Whole, "30°33'"},
      {30.55, S::tableAngle, "  30 33.0"},
      // Rounded minutes of 60 carry into the degrees.
      {10 + 59.96 / 60, S::deg2Tenths, "11°00.0'"},
      {10 + 59.94 / 60, S::deg2Tenths, "10°59.9'"},
      {10 + 59.6 / 60, S::deg3Whole, " 11°00'"},
      {10 + 59.4 / 60, S::deg3Whole, " 10°59'"},
      // Signs: a sign position for signed styles, the magnitude otherwise.
      {-30.55, S::signedDeg3Tenths, "- 30°33.0'"},
      {-30.55, S::signedDeg2Tenths, "-30°33.0'"},
      {-30.55, S::tableAngle, "- 30 33.0"},
      {-30.55, S::deg2Tenths, "30°33.0'"},
      {0, S::signedDeg3Tenths, "   0°00.0'"},
      {0, S::deg2Whole, " 0°00'"},
      {-0.0001, S::signedDeg3Tenths, "-  0°00.0'"},
      {5 + 4.7 / 60, S::deg3Tenths, "  5°04.7'"},
      {5 + 4.7 / 60, S::deg3Whole, "  5°05'"},
      // Degrees too wide for a two-position style overflow with "%".
      {100, S::deg2Tenths, "%100°00.0'"},
      // A huge angle shows as a number, not as inf.
      {std::numeric_limits<double>::infinity(), S::deg2Whole, "%1.797693134862316D+308°00'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(shown(c.value, c.style), c.text);
  }
}

}  // namespace
}  // namespace tabrelix
