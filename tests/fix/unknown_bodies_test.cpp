#include "fix/unknown_bodies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "cells/log_values.h"

namespace tabrelix::fix {
namespace {

// The naming asks the identifier passed in about each "?" sight alone, from
// the DR carried to that sight's own time, names the ones it answers and
// leaves the others "?" with the reason, in the log's order.
TEST(UnknownBodies, EachUnknownSightIsNamedByTheIdentifierFromTheDrOfItsTime) {
  SightLog log = readSightLog(
      "dr_lat,10 00.0 N\n"
      "dr_lon,20 00.0 W\n"
      "dr_time,2026-06-21 18:00\n"
      "course_deg,090\n"
      "speed_kn,60\n"
      "eye_m,2\n"
      "body,time_utc,hs,bearing_deg\n"
      "?,2026-06-21 18:00,30,045\n"
      "Vega,2026-06-21 18:30,40,\n"
      "?,2026-06-21 19:00,50,300\n");
  ASSERT_TRUE(log.faults.empty()) << formatLogFault("log", log.faults.front());
  std::vector<ship::GeoPoint> asked;
  const BodyIdentifier identify = [&](const LoggedSight& s, const ship::GeoPoint& dr) {
    asked.push_back(dr);
    if (*s.bearingDeg() == 45) return Result<LoggedIdentification>({"Capella", 0.4, "Vega", 7});
    return Result<LoggedIdentification>(Failure{"no body near"});
  };
  const auto namings = nameUnknownBodies(log, identify);
  ASSERT_EQ(namings.size(), 2u);
  EXPECT_EQ(namings[0].line, 8);
  ASSERT_TRUE(namings[0].identification);
  EXPECT_EQ(namings[0].identification->body, "Capella");
  EXPECT_EQ(namings[1].line, 10);
  EXPECT_EQ(namings[1].identification.reason(), "no body near");
  EXPECT_EQ(log.sights[0].body, "Capella");
  EXPECT_EQ(log.sights[1].body, "Vega");
  EXPECT_EQ(log.sights[2].body, "?");
  // 60 kn due east for an hour: 60 NM of departure, 60 / cos 10° minutes of
  // longitude, on the same parallel.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_NEAR(asked[0].lonDeg, -20.0, 1e-9);
  EXPECT_NEAR(asked[1].latDeg, 10.0, 1e-6);
  EXPECT_NEAR(asked[1].lonDeg, -20.0 + 1.0 / std::cos(10.0 / 180.0 * std::numbers::pi), 1e-3);
}

}  // namespace
}  // namespace tabrelix::fix
