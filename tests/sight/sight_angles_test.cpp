/*
 * Pins how the figures typed for a sight become signed decimal angles. Names are folded to upper
 * case or refused, and degrees and minutes are then added and signed by the name or sign that goes
 * with them. The last test takes that sum to the limit of a double.
 */
#include "sight/sight_angles.h"

#include <gtest/gtest.h>

#include <limits>

namespace tabrelix::sight {
namespace {

TEST(SightNames, LowerCaseFoldsAndOtherTextIsRefused) {
  const struct {
    const char* typed;
    bool latitude;  // else longitude
    const char* stored;
    bool accepted;
  } cases[] = {
      {"n", true, "N", true},  {"s", true, "S", true},    {"N", true, "N", true},
      {"X", true, "X", false}, {"NS", true, "NS", false}, {"w", true, "w", false},
      {"w", false, "W", true}, {"e", false, "E", true},   {"n", false, "n", false},
      {"", false, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string name = c.typed;
    EXPECT_EQ(c.latitude ? foldLatitudeName(name) : foldLongitudeName(name), c.accepted);
    // Refused text must stay exactly as typed: "w" offered as a latitude is not even raised to
    // upper case.
    EXPECT_EQ(name, c.stored);
  }
  EXPECT_TRUE(isAltitudeSign("+"));
  EXPECT_TRUE(isAltitudeSign("-"));
  EXPECT_FALSE(isAltitudeSign("p"));
  EXPECT_FALSE(isAltitudeSign("--"));
}

TEST(SightAngles, SignsComeFromTheNamesAndMagnitudeFromTheSum) {
  SightInputs in;
  in.latDeg = -30;  // abs(-30 + 33/60), not 30 33'
  // Zero degrees cannot carry a minus sign, so the S alone makes 0 45' into -0.75.
  in.decDeg = 0;
  in.decMin = 45;
  in.decName = "S";
  in.hoSign = "-";
  in.lonDeg = 0;
  in.lonMin = 0;   // 0 named W counts as zero
  in.ghaMin = 75;  // minutes beyond 60 simply add
  const SightAngles a = computeSightAngles(in);
  EXPECT_DOUBLE_EQ(a.latValue, 29.45);
  EXPECT_DOUBLE_EQ(a.decValue, -0.75);
  EXPECT_DOUBLE_EQ(a.hoValue, -50);
  EXPECT_DOUBLE_EQ(a.ghaValue, 111.25);
  EXPECT_EQ(a.lonValue, 0);
  const SightNames n = sightNamesOf(in);
  EXPECT_EQ(n.decName, 'S');
  EXPECT_EQ(n.hoSign, '-');
}

// big + big overflows to infinity; the result must stay at the largest finite double, with the
// sign kept.
TEST(SightAngles, ASumBeyondTheDoubleRangeIsHeld) {
  const double big = std::numeric_limits<double>::max();
  EXPECT_EQ(signedAngle(big, big, false), big);
  EXPECT_EQ(signedAngle(big, big, true), -big);
}

}  // namespace
}  // namespace tabrelix::sight
