#include "accuracy/grid_sight.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sight/sight_reduction.h"

namespace tabrelix::accuracy {
namespace {

double dm(double degrees, double minutes) {
  return degrees + minutes / 60;
}

TEST(GridSight, TheSightIsTheTriangle) {
  const SightInputs in = gridSightInputs({42, -17, 305});
  EXPECT_EQ(in.latDeg, 42);
  EXPECT_EQ(in.latMin, 0);
  EXPECT_EQ(in.latName, "N");
  EXPECT_EQ(in.decDeg, 17);
  EXPECT_EQ(in.decName, "S");
  EXPECT_EQ(in.ghaDeg, 305);
  EXPECT_EQ(in.lonDeg, 0);
  EXPECT_EQ(in.lonMin, 0);
  const sight::ReductionValues r = sight::reduceWholeSight(in, false).reduction;
  EXPECT_EQ(r.position.apLat, 42);
  EXPECT_EQ(r.position.lha, 305);
  EXPECT_EQ(r.position.apLon, 0);
  EXPECT_EQ(gridSightInputs({5, 0, 0}).decName, "N");             // declination 0 is named N
  EXPECT_TRUE(measureTriangle({0, -30, 12}, true).apAsIntended);  // AP Lat 0 takes the name S
}

// Triangles worked by hand through Tables I and II (each step rounded as the
// work form rounds it) against the exact values from the arcsine and cosine
// formulas.
TEST(GridSight, ErrorsWorkedByHand) {
  const struct {
    int lat, dec, lha;
    bool interpolation;
    double tableHc, tableZn, exactHc, exactZn;
    unsigned guards;
  } cases[] = {
      // 45 N, 15 N, LHA 30: a 20.7048, A 2900, b 40 53.6' N, Z' 67.8; d+b 55 53.6'
      // rounds to 55 54' (B 8194, Hc 50 46') or 55 53.6' (B 8197, Hc 50 45.7');
      // C 452, D 9831, Z" 62.5 N, Z 130.3, Zn 229.7. Exact 50 45.687', 229.7752.
      {45, 15, 30, false, dm(50, 46), 229.7, 50.761449, 229.775208, 0},
      {45, 15, 30, true, dm(50, 45.7), 229.7, 50.761449, 229.775208, 0},
      // 30 N, 10 S, LHA 300 (contrary names, body east): b 40 53.6' N, d+b 30 54'
      // N (B 28942, A 17951, Hc 19 51'); Z' 49.1, Z" 65.8 N, Z 114.9 E = Zn.
      // Exact 19 51.19', 114.9385.
      {30, -10, 300, false, dm(19, 51), 114.9, 19.853126, 114.938527, 0},
      // 75 N, 75 N, LHA 1, near the zenith: a 0.2588 gives A 0.44 units, rounded
      // to 0; b 14.998, d+b 89 59.87' rounds to 90 (taken as 89 59.9') or, with
      // interpolation, to 89 59.9' itself; B 0: A+B 0, so Hc is 90 00' against
      // an exact 89 44.47' -- 15.53' off, all of it from A copied to whole units
      // of the fifth decimal.
      {75, 75, 1, false, 90, 270.6, 89.741184, 270.482964,
       kGuardDPlusBNinety | kGuardAltitudeFloor},
      {75, 75, 1, true, 90, 270.6, 89.741184, 270.482964, kGuardAltitudeFloor},
      // Equator, declination 0, LHA 60: b 90 makes d+b 90 (taken as 89 59.9'),
      // A 30103 (log sec 60), B 0: Hc 30 00'; Z' 90, Z" 0, Zn 270. Exact.
      {0, 0, 60, false, 30, 270, 30, 270, kGuardDPlusBNinety},
      // On the meridian (LHA 0, t taken as 0.01'): A 0, d+b 70, Hc 70, Zn 180.
      {40, 20, 0, false, 70, 180, 70, 180, kGuardLhaZero},
      // Below the pole (LHA 180, a of 0): d+b 30 N, Hc 30; Z 0 gives Zn 360,
      // which is the exact 0.
      {60, 60, 180, false, 30, 360, 30, 0, kGuardArcZero},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.lat << " " << c.dec << " " << c.lha << " " << c.interpolation);
    const TriangleMeasure m = measureTriangle({c.lat, c.dec, c.lha}, c.interpolation);
    EXPECT_TRUE(m.apAsIntended);
    EXPECT_TRUE(m.allFinite);
    EXPECT_NEAR(m.tableHc, c.tableHc, 1e-9);
    EXPECT_NEAR(m.tableZn, c.tableZn, 1e-9);
    EXPECT_NEAR(m.exact.altitude, c.exactHc, 1e-6);
    EXPECT_NEAR(m.exact.azimuth, c.exactZn, 1e-6);
    EXPECT_NEAR(m.hcError, std::fabs(c.tableHc - c.exactHc) * 60, 1e-4);
    const double zn = std::fabs(c.tableZn - c.exactZn);
    EXPECT_NEAR(m.znError, zn > 180 ? 360 - zn : zn, 1e-6);
    EXPECT_EQ(m.guards, c.guards);
  }
}

TEST(GridSight, BandFollowsTheExactAltitude) {
  EXPECT_EQ(measureTriangle({60, 60, 180}, false).band, 1);    // exactly 30: 30-60
  EXPECT_EQ(measureTriangle({30, 30, 0}, false).band, 6);      // overhead: 88-90
  EXPECT_EQ(measureTriangle({0, 20, 90}, false).band, -1);     // on the horizon
  EXPECT_EQ(measureTriangle({40, -20, 180}, false).band, -1);  // below it
}

// The equator with t 90 puts the body on the horizon: the guard keeps every
// figure a number and gives Hc 0 and the exact Zn.
TEST(GridSight, EquatorWithTNinetyGivesTheHorizon) {
  for (const int lha : {90, 270}) {
    for (const bool interpolation : {false, true}) {
      const TriangleMeasure m = measureTriangle({0, 23, lha}, interpolation);
      EXPECT_TRUE(m.guards & kGuardEquatorTNinety);
      EXPECT_TRUE(m.allFinite);
      EXPECT_EQ(m.band, -1);
      EXPECT_NEAR(m.tableHc, 0, 1e-12);
      EXPECT_NEAR(m.znError, 0, 0.001);
    }
  }
}

TEST(GridSight, CheckLineDoesNotDependOnInterpolation) {
  for (const GridTriangle t :
       {GridTriangle{45, 15, 30}, {75, 75, 1}, {30, 30, 0}, {12, -40, 200}}) {
    const TriangleMeasure off = measureTriangle(t, false);
    const TriangleMeasure on = measureTriangle(t, true);
    EXPECT_EQ(off.checkHc, on.checkHc);
    EXPECT_EQ(off.checkZn, on.checkZn);
  }
  // Overhead, the check works the LHA of 0.01': 0.01' cos L below 90.
  EXPECT_NEAR(measureTriangle({0, 0, 0}, false).checkHcError, 0.01, 1e-6);
}

}  // namespace
}  // namespace tabrelix::accuracy
