// Meridian altitudes and Polaris in a sight log, against a ship at a known
// position: each sight built backwards (the body's place from the almanac,
// the exact altitude by the test's own formula, every correction undone to
// Hs), the log read and worked, and the latitude of each rule and of the
// fix held to the truth.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "almanac/bodies.h"
#include "cli/fix/built_in_almanac.h"
#include "fix/almanac_lookup.h"
#include "fix/log_fix.h"
#include "fix/sight_log.h"
#include "ship/altitude_corrections.h"

namespace tabrelix::fix {
namespace {

using cli::fix::testing::theAlmanac;
constexpr double kRad = std::numbers::pi / 180;
constexpr ship::GeoPoint truth{41.55, -65.2};

almanac::UtcSeconds secondsAt(const char* iso) {
  return almanac::utcSecondsOf(*almanac::parseUtcTime(iso));
}

// The log row of `body` at `t` seen from the truth, and its exact altitude.
std::string rowOf(const char* body, almanac::UtcSeconds t, ship::Limb limb, const char* kind,
                  double* altitude = nullptr) {
  const auto instant = almanac::makeInstant(almanac::utcDateTimeAt(t));
  const auto p = *theAlmanac().place(*almanac::findBody(body), *instant);
  const double ho = std::asin(std::sin(truth.latDeg * kRad) * std::sin(p.decDeg * kRad) +
                              std::cos(truth.latDeg * kRad) * std::cos(p.decDeg * kRad) *
                                  std::cos((p.ghaDeg + truth.lonDeg) * kRad)) /
                    kRad;
  if (altitude) *altitude = ho;
  ship::CorrectionInputs in;
  in.sextant.heightOfEyeM = 10;
  in.semiDiameterDeg = p.semiDiameterArcmin / 60;
  in.horizontalParallaxDeg = p.horizontalParallaxArcmin / 60;
  in.sextant.limb = limb;
  const double hs = *ship::presetSextantAltitudeDeg(ho, in);
  char row[200];
  std::snprintf(row, sizeof row, "%s,%s,%.10f,%s,%s\n", body,
                almanac::formatUtc(almanac::utcDateTimeAt(t), 3).c_str(), hs,
                limb == ship::Limb::lower ? "lower" : "", kind);
  return row;
}

// The instant near `near` at which the Sun is on the truth's meridian.
almanac::UtcSeconds sunOnTheMeridian(almanac::UtcSeconds near) {
  double low = near - 3600, high = near + 3600;
  while (high - low > 0.01) {
    const double mid = (low + high) / 2;
    const auto instant = almanac::makeInstant(almanac::utcDateTimeAt(mid));
    double lha = std::fmod(theAlmanac().place(almanac::sun, *instant)->ghaDeg + truth.lonDeg, 360);
    if (lha > 180) lha -= 360;
    if (lha < -180) lha += 360;
    (lha < 0 ? low : high) = mid;
  }
  return (low + high) / 2;
}

TEST(LatitudeSights, MeridianAndPolarisGiveTheLatitudeAndLinesOfZn000And180) {
  const almanac::UtcSeconds noon = sunOnTheMeridian(secondsAt("2026-06-21T16:20:00Z"));
  const almanac::UtcSeconds dusk = secondsAt("2026-06-22T00:50:00Z");
  double vegaAltitude = 0;
  const std::string log =
      "dr_lat,41 40 N\ndr_lon,65 00 W\ndr_time,2026-06-21 16:00\n"
      "course_deg,0\nspeed_kn,0\neye_m,10\nbody,time_utc,hs,limb,kind\n" +
      rowOf("Sun", noon, ship::Limb::lower, "meridian") +
      rowOf("Polaris", dusk, ship::Limb::centre, "") +
      rowOf("Vega", dusk + 120, ship::Limb::centre, "", &vegaAltitude);
  ASSERT_GT(vegaAltitude, 15);
  SightLog read = readSightLog(log);
  ASSERT_TRUE(read.faults.empty()) << read.faults.front().message;
  const LogFix run = fixOfLog(std::move(read), almanacLookup(theAlmanac(), 0.0), {});
  ASSERT_EQ(run.latitudes.size(), 3u);
  ASSERT_TRUE(run.latitudes[0] && run.latitudes[1]);
  EXPECT_FALSE(run.latitudes[2]);
  for (int i : {0, 1}) {
    SCOPED_TRACE(i == 0 ? "the Sun at noon" : "Polaris");
    const LatitudeSight& l = *run.latitudes[static_cast<std::size_t>(i)];
    ASSERT_TRUE(l.refusal.empty()) << l.refusal;
    EXPECT_NEAR(l.latitudeDeg * 60, truth.latDeg * 60, 0.1);
    EXPECT_EQ(l.lineZnDeg, i == 0 ? 180 : 0);
    // At the fix, a few miles from the DR, the line still runs east and west.
    EXPECT_NEAR(
        std::fabs(std::remainder(run.line(static_cast<std::size_t>(i)).znDeg - l.lineZnDeg, 360.0)),
        0.0, 0.5);
  }
  EXPECT_EQ(run.latitudes[0]->rule, LatitudeSight::Rule::meridian);
  EXPECT_EQ(run.latitudes[1]->rule, LatitudeSight::Rule::polaris);
  ASSERT_EQ(run.result.outcome, FixOutcome::fix);
  EXPECT_NEAR(run.result.position.latDeg * 60, truth.latDeg * 60, 0.5);
  EXPECT_NEAR(run.result.position.lonDeg * 60 * std::cos(truth.latDeg * kRad),
              truth.lonDeg * 60 * std::cos(truth.latDeg * kRad), 1.0);
}

TEST(LatitudeSights, TheKindColumn) {
  for (const auto& [cell, kind] : {std::pair{"", SightKind::line},
                                   {"line", SightKind::line},
                                   {"Meridian", SightKind::meridian},
                                   {"LOWER", SightKind::lowerTransit}}) {
    SCOPED_TRACE(cell);
    ASSERT_TRUE(readSightKind(cell).has_value());
    EXPECT_EQ(*readSightKind(cell), kind);
  }
  const SightLog log = readSightLog(
      "dr_lat,41 N\ndr_lon,65 W\neye_m,3\nbody,time_utc,hs,kind\nSun,2026-06-21 16:20,60,noon\n");
  ASSERT_EQ(log.faults.size(), 1u);
  EXPECT_EQ(log.faults[0].column, "kind");
  EXPECT_EQ(log.faults[0].line, 5);
}

}  // namespace
}  // namespace tabrelix::fix
