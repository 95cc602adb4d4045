// The notebook's example logs worked with the built-in almanac: the evening
// of doc/examples/sights.csv is a ship's track seen through a sextant's
// small errors, logged in zone time and by a deck watch it gives the very
// same fix, and written from a printed almanac the same lines to its
// rounding, its misread Moon warned of.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "cells/log_values.h"
#include "cli/fix/built_in_almanac.h"
#include "cli/fix/fix_command.h"
#include "cli/fix/synthetic_sights.h"
#include "fix/almanac_lookup.h"

namespace tabrelix::cli::fix {
namespace {

using testing::theAlmanac;

FixRun workExample(const char* name, std::optional<double> atSec = std::nullopt) {
  std::ifstream file(std::string(TABRELIX_SOURCE_DIR) + "/doc/examples/" + name);
  std::stringstream text;
  text << file.rdbuf();
  const auto log = tabrelix::fix::readSightLog(text.str());
  EXPECT_TRUE(log.faults.empty()) << name;
  FixOptions options;
  options.logPath = name;
  options.atSec = atSec;
  return fixFromLog(options, log, tabrelix::fix::almanacLookup(theAlmanac(), 0));
}

// The track the example's sights were taken from (the DR of the log is
// 10.8 NM off it, a day's dead reckoning).
ship::Track exampleTruth() {
  return {{36.3, -140.2}, *tabrelix::cells::readUtcTime("2026-06-22 04:00"), 245, 12, {}};
}

TEST(ExampleLogs, TheEveningIsATrackSeenWithASextantsErrors) {
  const FixRun run = workExample("sights.csv");
  ASSERT_EQ(run.result.outcome, tabrelix::fix::FixOutcome::fix);
  ASSERT_EQ(run.sights.used.size(), 5u);
  // Each Ho within a good sextant's minute of the exact altitude at the
  // ship's true place, and not all of them exact (a real evening's sights).
  double sumSquares = 0;
  for (const auto& sight : run.sights.used) {
    const ship::GeoPoint truth = ship::positionAt(exampleTruth(), sight.logged.timeSec);
    const double errorMin =
        60 * (sight.corrections.hoDeg -
              testing::exactAltitudeDeg(truth, sight.figures.ghaDeg, sight.figures.decDeg));
    EXPECT_LT(std::fabs(errorMin), 1.0) << sight.figures.name;
    sumSquares += errorMin * errorMin;
  }
  const double rmsMin = std::sqrt(sumSquares / 5);
  EXPECT_GT(rmsMin, 0.2);
  EXPECT_LT(rmsMin, 0.6);
  // The fix a navigator believes: within a mile of the truth, inside its ellipse.
  const ship::GeoPoint truth = ship::positionAt(exampleTruth(), run.request.atSec);
  EXPECT_LT(ship::distanceNm(testing::greatCircleOffset(truth, run.result.position)), 1.0);
  EXPECT_TRUE(testing::ellipseCovers(run.result.position, run.result.ellipse, truth));
}

TEST(ExampleLogs, ZoneTimeAndAWatchGiveTheFixOfUtc) {
  const FixRun zoned = workExample("zone-and-watch.csv");
  const FixRun utc = workExample("sights.csv", *tabrelix::cells::readUtcTime("2026-06-22 05:30"));
  EXPECT_EQ(zoned.request.atSec, utc.request.atSec);  // fix_zt 20:30 in zone +9
  EXPECT_EQ(zoned.log.drTimeSec, utc.log.drTimeSec);  // dr_zt 19:00
  ASSERT_EQ(zoned.result.outcome, tabrelix::fix::FixOutcome::fix);
  EXPECT_EQ(zoned.result.position.latDeg, utc.result.position.latDeg);
  EXPECT_EQ(zoned.result.position.lonDeg, utc.result.position.lonDeg);
  ASSERT_EQ(zoned.sights.used.size(), utc.sights.used.size());
  for (std::size_t i = 0; i < utc.sights.used.size(); ++i)
    EXPECT_EQ(zoned.sights.used[i].logged.timeSec, utc.sights.used[i].logged.timeSec) << i;
}

TEST(ExampleLogs, APrintedAlmanacsFiguresAndItsMisreadMoon) {
  const FixRun hand = workExample("hand-figures.csv");
  const FixRun builtIn = workExample("sights.csv");
  ASSERT_EQ(hand.result.lines.size(), 5u);
  // Venus and the stars: the printed figures to 0.1' give Hc within a few
  // tenths; the Moon's GHA is 1°10' off, and said so.
  for (std::size_t i = 1; i < 5; ++i)
    EXPECT_NEAR(hand.sights.used[i].figures.ghaDeg, builtIn.sights.used[i].figures.ghaDeg,
                0.06 / 60)
        << i;
  ASSERT_EQ(hand.sights.used[0].handDifferences().size(), 1u);
  EXPECT_EQ(hand.sights.used[0].handDifferences()[0].figure, "GHA");
  for (std::size_t i = 1; i < 5; ++i) EXPECT_TRUE(hand.sights.used[i].handDifferences().empty());
  // The misread line stands far from the others: flagged as a blunder.
  EXPECT_TRUE(hand.result.lines[0].blunder);
}

}  // namespace
}  // namespace tabrelix::cli::fix
