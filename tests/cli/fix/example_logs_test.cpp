// The notebook's example logs worked with the built-in almanac: the evening
// of doc/examples/sights.csv logged in zone time and by a deck watch gives
// the very same fix, and written from a printed almanac the same lines to
// its rounding, its misread Moon warned of.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "cells/log_values.h"
#include "cli/fix/built_in_almanac.h"
#include "cli/fix/fix_command.h"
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

TEST(ExampleLogs, ZoneTimeAndAWatchGiveTheFixOfUtc) {
  const FixRun zoned = workExample("zone-and-watch.csv");
  const FixRun utc = workExample("sights.csv", *tabrelix::cells::readUtcTime("2026-06-22 04:35"));
  EXPECT_EQ(zoned.request.atSec, utc.request.atSec);  // fix_zt 19:35 in zone +9
  EXPECT_EQ(zoned.log.drTimeSec, utc.log.drTimeSec);  // dr_zt 19:00
  ASSERT_EQ(zoned.result.outcome, tabrelix::fix::FixOutcome::fix);
  EXPECT_EQ(zoned.result.position.latDeg, utc.result.position.latDeg);
  EXPECT_EQ(zoned.result.position.lonDeg, utc.result.position.lonDeg);
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(zoned.sights.used[i].logged.timeSec, utc.sights.used[i].logged.timeSec) << i;
}

TEST(ExampleLogs, APrintedAlmanacsFiguresAndItsMisreadMoon) {
  const FixRun hand = workExample("hand-figures.csv");
  const FixRun builtIn = workExample("sights.csv");
  ASSERT_EQ(hand.result.lines.size(), 4u);
  // Venus and the stars: the printed figures to 0.1' give Hc within a few
  // tenths; the Moon's GHA is 1°10' off, and said so.
  for (std::size_t i = 1; i < 4; ++i)
    EXPECT_NEAR(hand.sights.used[i].figures.ghaDeg, builtIn.sights.used[i].figures.ghaDeg,
                0.06 / 60)
        << i;
  ASSERT_EQ(hand.sights.used[0].handDifferences().size(), 1u);
  EXPECT_EQ(hand.sights.used[0].handDifferences()[0].figure, "GHA");
  for (std::size_t i = 1; i < 4; ++i) EXPECT_TRUE(hand.sights.used[i].handDifferences().empty());
  // The misread line stands far from the others: flagged as a blunder.
  EXPECT_TRUE(hand.result.lines[0].blunder);
}

}  // namespace
}  // namespace tabrelix::cli::fix
