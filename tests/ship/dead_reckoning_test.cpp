// Dead reckoning as a navigator checks it on the chart: runs across the date
// line and over a pole.
#include "ship/dead_reckoning.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tabrelix::ship
