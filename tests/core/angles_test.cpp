// The angle kit's edges: a turn's wrap, the signed half turn, −0, and the
// one rounding to minutes with its carry, in the console's code page 437
// forms and the companions' UTF-8 forms alike.
#include "core/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/angle_format.h"
#include "core/angle_text.h"

namespace tabrelix {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(Angles, WrapsIntoOneTurn) {
  struct Case {
    double in, zeroTo360, signed180, longitude;
  };
  for (const Case& c : {
           Case{0.0, 0.0, 0.0, 0.0},
           Case{360.0, 0.0, 0.0, 0.0},
           Case{-360.0, 0.0, 0.0, 0.0},
           Case{720.5, 0.5, 0.5, 0.5},
           Case{-0.5, 359.5, -0.5, -0.5},
           // A difference of a half turn is +180°; the meridian 180° is −180° (W).
           Case{180.0, 180.0, 180.0, -180.0},
           Case{-180.0, 180.0, 180.0, -180.0},
           Case{540.0, 180.0, 180.0, -180.0},
           Case{-540.0, 180.0, 180.0, -180.0},
           Case{190.0, 190.0, -170.0, -170.0},
           // 360 − 1e-20 is 360 in a double: the turn is 0.
           Case{-1e-20, 0.0, -1e-20, -1e-20},
       }) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(normalizedDeg(c.in), c.zeroTo360);
    EXPECT_EQ(normalizedSignedDeg(c.in), c.signed180);
    EXPECT_EQ(normalizedLongitudeDeg(c.in), c.longitude);
  }
  // −0 comes back as +0, so that no "-0" reaches a CSV cell.
  EXPECT_FALSE(std::signbit(normalizedDeg(-0.0)));
  EXPECT_FALSE(std::signbit(normalizedSignedDeg(-0.0)));
  EXPECT_FALSE(std::signbit(normalizedLongitudeDeg(0.0)));
  EXPECT_TRUE(std::isnan(normalizedDeg(kNaN)));
  EXPECT_EQ(angleDifferenceDeg(1.0, 359.0), 2.0);
  EXPECT_EQ(angleDifferenceDeg(359.0, 1.0), -2.0);
  EXPECT_EQ(angleDifferenceDeg(0.0, 180.0), 180.0);
}

TEST(Angles, RadiansAndDegreesAreOneFactor) {
  EXPECT_EQ(toRadians(180.0), pi);
  EXPECT_EQ(toDegrees(pi), 180.0);
  EXPECT_EQ(toDegrees(toRadians(0.0)), 0.0);
}

// The table of powers of ten gives pow's own figure at every place, and
// pow's beyond the table, so a rounding to minutes is the same either way.
TEST(Angles, PowersOfTenArePowsOwn) {
  for (int n = -3; n <= 20; ++n) EXPECT_EQ(powerOfTen(n), std::pow(10.0, n)) << n;
}

// 359°59.96' and 10°59.96' carry into the next degree in every form; the
// hour angle's whole turn is 0°00.0'.
TEST(Angles, MinutesRoundOnceAndCarry) {
  const double almostTurn = 359 + 59.96 / 60;
  const DegreesAndMinutes tenths = splitDegreesMinutes(almostTurn, 1);
  EXPECT_EQ(tenths.degrees, 360.0);
  EXPECT_EQ(tenths.minuteSteps, 0.0);
  const DegreesAndMinutes whole = splitDegreesMinutes(10 + 29.5 / 60, 0);  // halves up
  EXPECT_EQ(whole.degrees, 10.0);
  EXPECT_EQ(whole.minuteSteps, 30.0);
  EXPECT_EQ(splitDegreesMinutes(-(10 + 59.96 / 60), 1).degrees, 11.0);  // of |value|
  const DegreesAndMinutes infinite =
      splitDegreesMinutes(std::numeric_limits<double>::infinity(), 1);
  EXPECT_EQ(infinite.minuteSteps, 0.0);

  EXPECT_EQ(hourAngleText(almostTurn), "0°00.0'");
  EXPECT_EQ(degreesMinutes(almostTurn), "360°00.0'");
  EXPECT_EQ(degreesMinutes(-(10 + 59.96 / 60)), "-11°00.0'");
  EXPECT_EQ(formatAngle(10 + 59.96 / 60, AngleStyle::deg2Tenths),
            "11\xF8"
            "00.0'");
  EXPECT_EQ(formatAngle(10 + 59.6 / 60, AngleStyle::deg2Whole),
            "11\xF8"
            "00'");
}

// A value that rounds to 0 carries no sign and no southern name.
TEST(Angles, ZeroAfterRoundingHasNoSign) {
  EXPECT_EQ(degreesMinutes(-0.0001), "0°00.0'");
  EXPECT_EQ(degreesMinutes(-0.0), "0°00.0'");
  EXPECT_EQ(declinationText(-0.0001), "N 0°00.0'");
  EXPECT_EQ(latitudeLabel(-0.001), "0°");
  EXPECT_EQ(latitudeLabel(51.49), "51°29'N");
  EXPECT_EQ(latitudeLabel(-60), "60°S");
  EXPECT_EQ(longitudeText(-180.0), "180°00.0'W");
  EXPECT_EQ(longitudeText(180.0), "180°00.0'E");
  EXPECT_EQ(longitudeText(-190.0), "170°00.0'E");
  EXPECT_EQ(degreesMinutes(kNaN), "-");
  EXPECT_EQ(bearingText(359.6), "000°");
  EXPECT_EQ(bearingText(45.4), "045°");
}

}  // namespace
}  // namespace tabrelix
