// Dead reckoning as a navigator checks it on the chart: runs across the date
// line and over a pole.
#include "ship/dead_reckoning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tabrelix::ship {
namespace {

// A ship on a meridian runs over the pole and down the other side; one on a
// parallel runs across the date line. (20 kn for an hour is 20' of arc.)
TEST(DeadReckoning, RunsOverAPoleAndAcrossTheDateLine) {
  struct Case {
    ship::GeoPoint dr;
    double courseDeg;
    double hours;
    ship::GeoPoint expected;
  };
  for (const Case& c :
       {Case{{89.0 + 50.0 / 60, 30.0}, 0.0, 1.0, {89.0 + 50.0 / 60, -150.0}},
        Case{{89.0 + 50.0 / 60, 30.0}, 180.0, -1.0, {89.0 + 50.0 / 60, -150.0}},
        Case{{-89.9, -100.0}, 180.0, 1.0, {-89.9 + 20.0 / 60 - 0.2, 80.0}},
        Case{{10.0, 179.9}, 90.0, 1.0, {10.0, 179.9 + 20.0 / 60 / 0.98480775301 - 360.0}},
        Case{{45.0, 10.0}, 0.0, 1.0, {45.0 + 20.0 / 60, 10.0}}}) {
    SCOPED_TRACE(testing::Message()
                 << c.dr.latDeg << " " << c.dr.lonDeg << " course " << c.courseDeg);
    const ship::Track track{c.dr, 0.0, c.courseDeg, 20.0, {}};
    const ship::GeoPoint p = ship::positionAt(track, c.hours * 3600.0);
    EXPECT_NEAR(p.latDeg, c.expected.latDeg, 1e-9);
    EXPECT_NEAR(p.lonDeg, c.expected.lonDeg, 1e-9);
  }
}

// The rhumb line worked apart: the difference of longitude is tan C times
// the difference of the meridional parts, here asinh(tan lat) (the same
// quantity as the program's log tan(45° + lat/2), written another way); due
// east or west it is the departure over cos lat.
GeoPoint rhumbWorkedApart(const GeoPoint& from, double courseDeg, double distanceNm) {
  constexpr double r = std::numbers::pi / 180;
  const double lat2 = from.latDeg + distanceNm * std::cos(courseDeg * r) / 60;
  const double parts = std::asinh(std::tan(lat2 * r)) - std::asinh(std::tan(from.latDeg * r));
  const double dLon = std::fabs(std::cos(courseDeg * r)) < 1e-12
                          ? distanceNm * std::sin(courseDeg * r) / 60 / std::cos(from.latDeg * r)
                          : std::tan(courseDeg * r) * parts / r;
  double lon = std::fmod(from.lonDeg + dLon + 540.0, 360.0) - 180.0;
  return {lat2, lon};
}

// The DR carried on for hours: each case against the rhumb line worked
// apart to 1e-6' (the feed's 0.0001' is the coarsest figure shown), over
// the 180° meridian both ways, near both poles, and back along the line.
TEST(DeadReckoning, CarriedOnAlongTheRhumbLine) {
  struct Case {
    GeoPoint from;
    double courseDeg;
    double speedKn;
    double hours;
  };
  for (const Case& c : {Case{{36.15, -140.0767}, 245.0, 12.0, 3.5},
                        Case{{10.0, 179.9}, 80.0, 15.0, 2.0},      // east over the 180° meridian
                        Case{{-20.0, -179.95}, 275.0, 20.0, 1.0},  // west over it
                        Case{{89.5, 30.0}, 45.0, 12.0, 1.0},       // near the north pole
                        Case{{-89.7, -100.0}, 100.0, 8.0, 2.0},    // near the south pole
                        Case{{89.9, 0.0}, 90.0, 10.0, 1.0},        // due east at 89.9° N
                        Case{{0.0, 0.0}, 45.0, 600.0, 1.0},        // 600 NM from the equator
                        Case{{50.0, -4.0}, 200.0, 10.0, -2.0}}) {  // two hours back
    SCOPED_TRACE(testing::Message() << c.from.latDeg << " " << c.from.lonDeg << " course "
                                    << c.courseDeg << " for " << c.hours << " h");
    const Track track{c.from, 0.0, c.courseDeg, c.speedKn, {}};
    const RhumbLineEnd end = carriedOnRhumbLines(track, c.from, 0.0, c.hours * 3600.0);
    const GeoPoint expected = rhumbWorkedApart(c.from, c.courseDeg, c.speedKn * c.hours);
    EXPECT_FALSE(end.reachesPole);
    EXPECT_NEAR(end.at.latDeg, expected.latDeg, 1e-6 / 60);
    const double dLon = std::remainder(end.at.lonDeg - expected.lonDeg, 360.0);
    EXPECT_NEAR(dLon, 0.0, 1e-6 / 60);
    EXPECT_GE(end.at.lonDeg, -180.0);
    EXPECT_LT(end.at.lonDeg, 180.0);
    // Back along the same line from where it ended comes home.
    const RhumbLineEnd home = carriedOnRhumbLines(track, end.at, c.hours * 3600.0, 0.0);
    EXPECT_NEAR(home.at.latDeg, c.from.latDeg, 1e-9);
    EXPECT_NEAR(std::remainder(home.at.lonDeg - c.from.lonDeg, 360.0), 0.0, 1e-9);
  }
}

// A change of course is a new rhumb line from where the last one ended; a
// rhumb line that would pass a pole (any course but due east or west, north
// or south across it) stops there and says so.
TEST(DeadReckoning, RhumbLinesLegByLegAndThePole) {
  const GeoPoint start{40.0, -60.0};
  Track track{start, 0.0, 90.0, 10.0, {{3600.0, 0.0, 20.0}}};
  const GeoPoint afterFirst = rhumbWorkedApart(start, 90.0, 10.0);
  const GeoPoint expected = rhumbWorkedApart(afterFirst, 0.0, 10.0);
  const RhumbLineEnd end = carriedOnRhumbLines(track, start, 0.0, 5400.0);
  EXPECT_NEAR(end.at.latDeg, expected.latDeg, 1e-9);
  EXPECT_NEAR(end.at.lonDeg, expected.lonDeg, 1e-9);
  EXPECT_EQ(legAt(track, 3599.0).courseDeg, 90.0);
  EXPECT_EQ(legAt(track, 3600.0).courseDeg, 0.0);

  for (const double course : {0.0, 30.0, 330.0}) {
    SCOPED_TRACE(course);
    const Track north{{89.9, 10.0}, 0.0, course, 12.0, {}};
    const RhumbLineEnd atPole = carriedOnRhumbLines(north, north.dr, 0.0, 3600.0);
    EXPECT_TRUE(atPole.reachesPole);
    EXPECT_EQ(atPole.at.latDeg, 90.0);
  }
  const Track south{{-89.95, 10.0}, 0.0, 180.0, 12.0, {}};
  EXPECT_TRUE(carriedOnRhumbLines(south, south.dr, 0.0, 3600.0).reachesPole);
  EXPECT_EQ(carriedOnRhumbLines(south, south.dr, 0.0, 3600.0).at.latDeg, -90.0);
}

}  // namespace
}  // namespace tabrelix::ship
