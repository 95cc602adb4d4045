// Runs of sights of one body against the truth they were built from (see
// synthetic_sights.h), with the real almanac: the noon Sun from 75° to
// within a degree and a half of the zenith, where its azimuth turns through
// tens of degrees in the minutes of a run, and a run at 60° seen from a DR
// well off, whose Ho - Hc from the DR drifts as the azimuth turns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "cli/fix/built_in_almanac.h"
#include "cli/fix/fix_command.h"
#include "cli/fix/fix_report.h"
#include "cli/fix/synthetic_sights.h"
#include "fix/almanac_lookup.h"

namespace tabrelix::cli::fix {
namespace {

using tabrelix::fix::FixOutcome;
using tabrelix::ship::Limb;

double utc(const char* text) {
  return *tabrelix::cells::readUtcTime(text);
}

const tabrelix::fix::BodyLookup& lookup() {
  static const tabrelix::fix::BodyLookup l = tabrelix::fix::almanacLookup(testing::theAlmanac(), 0);
  return l;
}

FixRun fixOf(const std::string& log) {
  const auto read = tabrelix::fix::readSightLog(log);
  EXPECT_TRUE(read.faults.empty())
      << tabrelix::fix::formatLogFault("synthetic", read.faults.front());
  FixOptions options;
  options.logPath = "synthetic.csv";
  return fixFromLog(options, read, lookup());
}

// The Sun crosses 60°W at 16:01:51 UTC on 21 June 2026 (Dec 23°26.3'N).
constexpr double sunDecDeg = 23.438;

// Five lower-limb Sun sights two minutes apart about the passage at 60°W,
// taken with the eye 3 m up, from a ship stopped at `latDeg`.
std::string noonRun(double latDeg, const tabrelix::ship::OffsetNm& drError) {
  testing::SightConditions eye;
  eye.heightOfEyeM = 3;
  return testing::syntheticLog({{latDeg, -60}, utc("2026-06-21 15:57:51"), 0, 0, {}}, drError,
                               {{"Sun", "2026-06-21 15:57:51", Limb::lower},
                                {"Sun", "2026-06-21 15:59:51", Limb::lower},
                                {"Sun", "2026-06-21 16:01:51", Limb::lower},
                                {"Sun", "2026-06-21 16:03:51", Limb::lower},
                                {"Sun", "2026-06-21 16:05:51", Limb::lower}},
                               lookup(), eye);
}

// No sight of the run is left out, of its average or of the fix.
bool noneLeftOut(const FixRun& run) {
  for (const auto& r : run.runs)
    for (const auto& m : r.sights)
      if (m.flagged) return false;
  for (const auto& lop : run.result.lines)
    if (lop.leftOut) return false;
  return true;
}

// At 86.5° the Sun's azimuth turns some 30° over the eight minutes: from a
// DR 12 NM east, Ho - Hc from the DR ran from -2.8' to +3.4' and two perfect
// sights were left out as far off, with no fix. Now the run's circles fix
// on their own, and the summary says why the run is not averaged.
TEST(SyntheticRuns, ARunNearTheZenithFixesOnItsOwnCircles) {
  const FixRun run = fixOf(noonRun(20.0, {0, 12}));
  ASSERT_EQ(run.result.outcome, FixOutcome::fix);
  EXPECT_TRUE(run.runs.empty());
  ASSERT_EQ(run.swingingRuns.size(), 1u);
  EXPECT_GT(run.swingingRuns[0].swingDeg, 20);
  EXPECT_TRUE(noneLeftOut(run));
  const tabrelix::ship::GeoPoint truth{20, -60};
  EXPECT_LT(tabrelix::ship::distanceNm(testing::greatCircleOffset(truth, run.result.position)),
            0.2);
  EXPECT_TRUE(testing::ellipseCovers(run.result.position, run.result.ellipse, truth));
  const std::string summary = fixSummaryText(run);
  EXPECT_NE(
      summary.find("Run of 5 sights of the Sun (lower limb), lines 12 to 16: its azimuth turns "
                   "30°\n  over the run (more than 5°), so it is not averaged"),
      std::string::npos)
      << summary;
  EXPECT_EQ(summary.find("far off"), std::string::npos);
}

// The sweep: noon runs from 75° (the azimuth turning 7° over the run) to
// 88.5°, the DR 12 and 25 NM off in four directions. No perfect sight may
// be left out, and each fix must hold the truth inside its 95 % ellipse
// (long along the meridian below 85°, where the lines cut at a few degrees).
TEST(SyntheticRuns, NoonRunsUpToTheZenithKeepEverySightAndHoldTheTruth) {
  std::printf("noon run  DR off       swing  fix from truth  ellipse (NM)  sights left out\n");
  for (const double noonDeg : {75.0, 80.0, 83.0, 85.0, 87.0, 88.5}) {
    const double latDeg = sunDecDeg - (90.0 - noonDeg);  // the Sun passes north of the ship
    for (const double offNm : {12.0, 25.0}) {
      for (const double towardDeg : {0.0, 90.0, 225.0, 300.0}) {
        const double t = towardDeg * 3.14159265358979323846 / 180;
        const FixRun run = fixOf(noonRun(latDeg, {offNm * std::cos(t), offNm * std::sin(t)}));
        SCOPED_TRACE(std::to_string(noonDeg) + "° DR " + std::to_string(offNm) + " NM toward " +
                     std::to_string(towardDeg));
        ASSERT_EQ(run.result.outcome, FixOutcome::fix);
        const tabrelix::ship::GeoPoint truth{latDeg, -60};
        const double errorNm =
            tabrelix::ship::distanceNm(testing::greatCircleOffset(truth, run.result.position));
        const bool inside = testing::ellipseCovers(run.result.position, run.result.ellipse, truth);
        const double swing = run.swingingRuns.empty() ? 0 : run.swingingRuns[0].swingDeg;
        std::printf("%6.1f°   %4.0f NM %3.0f°  %5.1f°   %6.2f NM       %5.1f x %4.1f  %s%s\n",
                    noonDeg, offNm, towardDeg, swing, errorNm, run.result.ellipse.semiMajorNm,
                    run.result.ellipse.semiMinorNm, noneLeftOut(run) ? "none" : "SOME",
                    inside ? "" : "  OUTSIDE");
        EXPECT_TRUE(noneLeftOut(run));
        EXPECT_TRUE(inside);
      }
    }
  }
}

// A run of the noon Sun at 60°, its azimuth turning under 4° (averaged),
// with an afternoon sight for the fix, the DR 25 NM east. From the DR, Ho -
// Hc drifts by the DR's error along the turning azimuth (about 1.6' over the
// run); the run is fitted again from the fix, where perfect sights depart
// from their fit by hundredths of a minute. A blunder in its first sight is
// left out, and the averaged line is named by the first sight it keeps.
TEST(SyntheticRuns, ARunIsFittedAgainFromTheFixAndNamedByASightItKeeps) {
  const double latDeg = sunDecDeg + 30.0;
  for (const double firstError : {0.0, 6.0}) {
    SCOPED_TRACE(firstError);
    const std::string log = testing::syntheticLog(
        {{latDeg, -60}, utc("2026-06-21 15:57:51"), 0, 0, {}}, {0, 25},
        {{"Sun", "2026-06-21 15:57:51", Limb::lower, "", "", "", "", firstError},
         {"Sun", "2026-06-21 15:59:51", Limb::lower},
         {"Sun", "2026-06-21 16:01:51", Limb::lower},
         {"Sun", "2026-06-21 16:03:51", Limb::lower},
         {"Sun", "2026-06-21 16:05:51", Limb::lower},
         {"Sun", "2026-06-21 19:30:00", Limb::lower}},
        lookup());
    const FixRun run = fixOf(log);
    ASSERT_EQ(run.result.outcome, FixOutcome::fix);
    ASSERT_EQ(run.runs.size(), 1u);
    const auto& r = run.runs[0];
    EXPECT_LT(r.swingDeg, tabrelix::fix::runSwingDeg);
    EXPECT_TRUE(r.fromFix);
    for (std::size_t k = 0; k < r.sights.size(); ++k) {
      EXPECT_EQ(r.sights[k].flagged, k == 0 && firstError > 0) << k;
      if (!r.sights[k].flagged) {
        EXPECT_LT(std::fabs(r.sights[k].departureArcmin), 0.05) << k;
      }
    }
    const tabrelix::ship::GeoPoint truth{latDeg, -60};
    EXPECT_LT(tabrelix::ship::distanceNm(testing::greatCircleOffset(truth, run.result.position)),
              0.5);
    const std::string summary = fixSummaryText(run);
    const std::string used = firstError > 0 ? "13" : "12";
    EXPECT_NE(summary.find("one line (line " + used + ") in\n    the fix"), std::string::npos)
        << summary;
    EXPECT_NE(summary.find("Hc from fix"), std::string::npos);
  }
}

}  // namespace
}  // namespace tabrelix::cli::fix
