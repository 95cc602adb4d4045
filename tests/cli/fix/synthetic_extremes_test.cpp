// The fix where the table method is weakest, against the truth it was built
// from (see synthetic_sights.h), with the real almanac: a star or the noon
// Sun within 1.5° of the zenith, whose circle of position is a few tens of
// miles across, and ships within 3° of either pole, where the meridians
// close up and a flat sheet laid at the DR is no longer the Earth. Each
// case is worked with interpolation on and off, measured with the test's own
// great-circle geometry, and printed for the record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>

#include "cli/fix/built_in_almanac.h"
#include "cli/fix/fix_command.h"
#include "cli/fix/plotting_sheet.h"
#include "cli/fix/synthetic_sights.h"
#include "fix/almanac_lookup.h"

namespace tabrelix::cli::fix {
namespace {

using tabrelix::fix::FixOutcome;
using tabrelix::fix::GeoPoint;
using tabrelix::fix::Limb;
using tabrelix::fix::Track;

using testing::theAlmanac;

double utc(const char* text) {
  return *tabrelix::fix::readUtcTime(text).value;
}

struct Case {
  const char* name;
  Track truth;
  tabrelix::fix::OffsetNm drError;
  std::vector<testing::PlannedSight> sights;
};

// Within this of the truth with interpolation on (the default), and off
// (Hc to whole minutes: each line half a minute out at worst).
constexpr double withinNmOn = 0.5, withinNmOff = 1.5;

// Near the poles, in the polar night of January (north) and July (south),
// and in the midnight Sun of June.
const std::vector<Case>& polarCases() {
  static const std::vector<Case> table = {
      {"DR on the North Pole, ship at 89°48'N",
       {{89.8, 40.0}, utc("2026-01-15 06:00"), 0, 0, {}},
       {12, 0},
       {{"Vega", "2026-01-15 06:00:00"},
        {"Capella", "2026-01-15 06:02:00"},
        {"Dubhe", "2026-01-15 06:04:00"},
        {"Alpheratz", "2026-01-15 06:06:00"}}},
      {"89°30'N, 12 kn on 090",
       {{89.5, -30.0}, utc("2026-01-15 06:00"), 90, 12, {}},
       {-8, 5},
       {{"Kochab", "2026-01-15 06:00:00"},
        {"Capella", "2026-01-15 06:08:00"},
        {"Vega", "2026-01-15 06:16:00"},
        {"Schedar", "2026-01-15 06:24:00"}}},
      {"89°12'N, 10 kn on 200",
       {{89.2, 120.0}, utc("2026-01-15 06:00"), 200, 10, {}},
       {7, 10},
       {{"Dubhe", "2026-01-15 06:00:00"},
        {"Deneb", "2026-01-15 06:10:00"},
        {"Mirfak", "2026-01-15 06:20:00"},
        {"Arcturus", "2026-01-15 06:30:00"}}},
      {"87°N, stationary",
       {{87.0, -150.0}, utc("2026-01-15 06:00"), 0, 0, {}},
       {-10, 12},
       {{"Eltanin", "2026-01-15 06:00:00"},
        {"Capella", "2026-01-15 06:03:00"},
        {"Alkaid", "2026-01-15 06:06:00"}}},
      {"Sun-run-Sun at 88°N, 10 kn on 045",
       {{88.0, 10.0}, utc("2026-06-21 06:00"), 45, 10, {}},
       {10, -10},
       {{"Sun", "2026-06-21 06:00:00", Limb::lower},
        {"Sun", "2026-06-21 09:00:00", Limb::lower},
        {"Sun", "2026-06-21 12:00:00", Limb::lower}}},
      {"DR on the South Pole, ship at 89°40'S",
       {{-89.667, 0.0}, utc("2026-07-15 06:00"), 0, 0, {}},
       {-20, 0},
       {{"Canopus", "2026-07-15 06:00:00"},
        {"Acrux", "2026-07-15 06:02:00"},
        {"Achernar", "2026-07-15 06:04:00"},
        {"Peacock", "2026-07-15 06:06:00"}}},
      {"88°30'S, 12 kn on 150",
       {{-88.5, 70.0}, utc("2026-07-15 06:00"), 150, 12, {}},
       {8, -7},
       {{"Rigil Kent.", "2026-07-15 06:00:00"},
        {"Canopus", "2026-07-15 06:10:00"},
        {"Achernar", "2026-07-15 06:20:00"},
        {"Atria", "2026-07-15 06:30:00"}}},
  };
  return table;
}

// Each case fixed with interpolation on and off, against its truth.
void expectTrueFixes(const std::vector<Case>& cases) {
  const tabrelix::fix::BodyLookup lookup = tabrelix::fix::almanacLookup(theAlmanac(), 0);
  for (const Case& c : cases) {
    for (bool interpolation : {true, false}) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(interpolation);
      FixOptions options;
      options.logPath = "synthetic.csv";
      options.interpolation = interpolation;
      const auto log =
          tabrelix::fix::readSightLog(testing::syntheticLog(c.truth, c.drError, c.sights, lookup));
      ASSERT_TRUE(log.faults.empty())
          << tabrelix::fix::formatLogFault("synthetic", log.faults.front());
      const FixRun run = fixFromLog(options, log, lookup);
      ASSERT_TRUE(run.sights.refused.empty()) << run.sights.refused.front().reason;
      ASSERT_EQ(run.result.outcome, FixOutcome::fix);
      const GeoPoint truth = tabrelix::fix::positionAt(c.truth, run.request.atSec);
      const double errorNm =
          tabrelix::fix::distanceNm(testing::greatCircleOffset(truth, run.result.position));
      const double drToFixNm = tabrelix::fix::distanceNm(
          testing::greatCircleOffset(run.result.drAtFixTime, run.result.position));
      std::printf(
          "synthetic fix: %-42s int. %-3s: %.3f NM from the truth, ellipse %.2f x %.2f NM, "
          "%d reductions\n",
          c.name, interpolation ? "on" : "off", errorNm, run.result.ellipse.semiMajorNm,
          run.result.ellipse.semiMinorNm, run.result.iterations);
      EXPECT_LT(errorNm, interpolation ? withinNmOn : withinNmOff);
      EXPECT_TRUE(testing::ellipseCovers(run.result.position, run.result.ellipse, truth));
      EXPECT_NEAR(tabrelix::fix::distanceNm(run.result.drToFix), drToFixNm, 0.05);
      for (const auto& lop : run.result.lines) EXPECT_FALSE(lop.blunder);
    }
  }
}

TEST(SyntheticFix, NearAPoleTheFixStaysTrueAndTheEllipseCoversTheTruth) {
  expectTrueFixes(polarCases());
}

// The plotting sheet of a running fix at 89°30'N: every line passes the fix
// as far off as its residual (a few hundredths of a mile), read back from
// the drawing; the scale taken from the DR's distance to the fix.
TEST(SyntheticFix, NearAPoleTheSheetShowsTheLinesMeetingAtTheFix) {
  const tabrelix::fix::BodyLookup lookup = tabrelix::fix::almanacLookup(theAlmanac(), 0);
  const Case& c = polarCases()[1];
  ASSERT_STREQ(c.name, "89°30'N, 12 kn on 090");
  FixOptions options;
  options.logPath = "synthetic.csv";
  const FixRun run = fixFromLog(
      options,
      tabrelix::fix::readSightLog(testing::syntheticLog(c.truth, c.drError, c.sights, lookup)),
      lookup);
  ASSERT_EQ(run.result.outcome, FixOutcome::fix);
  const draw::Drawing sheet = plottingSheet(run);
  std::optional<draw::Point> fix, dr;
  std::vector<draw::Line> lines;
  for (const draw::Shape& shape : sheet.pages.at(0).shapes) {
    if (const auto* e = std::get_if<draw::Ellipse>(&shape)) {
      if (e->radiusXPt == 2.5 && e->fill) fix = e->centre;
      if (e->radiusXPt == 3 && !e->fill) dr = e->centre;
    }
    if (const auto* l = std::get_if<draw::Line>(&shape); l && l->pen.widthPt == 1.2)
      lines.push_back(*l);
  }
  ASSERT_TRUE(fix && dr);
  ASSERT_EQ(lines.size(), c.sights.size());
  const double pointsPerNm = std::hypot(dr->xPt - fix->xPt, dr->yPt - fix->yPt) /
                             tabrelix::fix::distanceNm(testing::greatCircleOffset(
                                 run.result.drAtFixTime, run.result.position));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const draw::Line& l = lines[i];
    const double dx = l.to.xPt - l.from.xPt, dy = l.to.yPt - l.from.yPt;
    const double offNm = std::fabs((fix->xPt - l.from.xPt) * dy - (fix->yPt - l.from.yPt) * dx) /
                         std::hypot(dx, dy) / pointsPerNm;
    EXPECT_NEAR(offNm, std::fabs(run.result.lines[i].residualNm), 0.02) << c.sights[i].body;
  }
}

}  // namespace
}  // namespace tabrelix::cli::fix
