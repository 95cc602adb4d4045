// The fix where the table method is weakest, against the truth it was built
// from (see synthetic_sights.h), with the real almanac: a star or the noon
// Sun within 1.5° of the zenith, whose circle of position is a few tens of
// miles across, and ships within 3° of either pole, where the meridians
// close up and a flat sheet laid at the DR is no longer the Earth. Each
// case is worked with interpolation on and off, measured with the test's own
// great-circle geometry, and printed for the record.
#include <gtest/gtest.h>

#include <algorithm>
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
using tabrelix::ship::GeoPoint;
using tabrelix::ship::Limb;
using tabrelix::ship::Track;

using testing::theAlmanac;

double utc(const char* text) {
  return *tabrelix::cells::readUtcTime(text);
}

// Within this of the truth with interpolation on (the default), and off.
constexpr double withinNm = 0.5;

struct Case {
  const char* name;
  ship::Track truth;
  tabrelix::ship::OffsetNm drError;
  std::vector<testing::PlannedSight> sights;
  // With interpolation off a line a few degrees from the zenith is worth
  // less (Hc to whole minutes, 0.42' RMS from 80° to 85°, and its straight
  // line off its circle): such a case is held to this instead.
  double withinNmOff = withinNm;
};

// Near the zenith (worked by the circle of position, see running_fix.h).
const std::vector<Case>& zenithCases() {
  static const std::vector<Case> table = {
      // Near the zenith. Capella (Dec 46°01.5'N) passes overhead at 125°W
      // in the evening of 15 January 2026; the noon Sun of 21 June at 23°N.
      {"Capella 22' from the zenith, Regulus",
       {{46.40, -125.05}, utc("2026-01-15 06:00"), 0, 0, {}},
       {6, -9},
       {{"Capella", "2026-01-15 06:00:00"}, {"Regulus", "2026-01-15 06:02:30"}}},
      {"Capella 22' from the zenith, four others",
       {{46.40, -125.05}, utc("2026-01-15 06:00"), 0, 0, {}},
       {-7, 8},
       {{"Capella", "2026-01-15 06:00:00"},
        {"Regulus", "2026-01-15 06:01:30"},
        {"Dubhe", "2026-01-15 06:03:00"},
        {"Aldebaran", "2026-01-15 06:04:30"},
        {"Mirfak", "2026-01-15 06:06:00"}}},
      {"Capella 1.2° from the zenith, 15 kn",
       {{47.2, -124.0}, utc("2026-01-15 06:00"), 300, 15, {}},
       {10, 8},
       {{"Pollux", "2026-01-15 05:50:00"},
        {"Capella", "2026-01-15 05:55:00"},
        {"Dubhe", "2026-01-15 06:00:00"},
        {"Aldebaran", "2026-01-15 06:05:00"}}},
      {"noon Sun 29' from the zenith, stationary",
       {{22.95, -60.0}, utc("2026-06-21 16:00"), 0, 0, {}},
       {8, 6},
       {{"Sun", "2026-06-21 15:50:00", ship::Limb::lower},
        {"Sun", "2026-06-21 15:56:00", ship::Limb::lower},
        {"Sun", "2026-06-21 16:02:00", ship::Limb::lower},
        {"Sun", "2026-06-21 16:08:00", ship::Limb::lower},
        {"Sun", "2026-06-21 16:14:00", ship::Limb::lower}}},
      {"noon Sun near the zenith, 12 kn",
       {{22.95, -59.9}, utc("2026-06-21 15:50"), 250, 12, {}},
       {-6, 9},
       {{"Sun", "2026-06-21 15:50:00", ship::Limb::lower},
        {"Sun", "2026-06-21 15:58:00", ship::Limb::lower},
        {"Sun", "2026-06-21 16:06:00", ship::Limb::lower},
        {"Sun", "2026-06-21 16:14:00", ship::Limb::lower}}},
      {"Capella 6° from the zenith: a weak line, 10 kn",
       {{52.0, -125.2}, utc("2026-01-15 06:00"), 135, 10, {}},
       {9, 10},
       {{"Capella", "2026-01-15 06:00:00"},
        {"Regulus", "2026-01-15 06:02:00"},
        {"Dubhe", "2026-01-15 06:04:00"},
        {"Aldebaran", "2026-01-15 06:06:00"}},
       1.0},
      {"Elnath 5.5° from the zenith: a weak line",
       {{23.1, -122.0}, utc("2026-01-15 06:00"), 0, 0, {}},
       {-8, -9},
       {{"Elnath", "2026-01-15 06:00:00"},
        {"Sirius", "2026-01-15 06:02:00"},
        {"Pollux", "2026-01-15 06:04:00"}},
       1.0},
      {"Capella 5.6° from the zenith, its AP 18 NM along",
       {{40.45, -124.5}, utc("2026-01-15 06:00"), 0, 0, {}},
       {-7, 8},
       {{"Capella", "2026-01-15 06:00:00"},
        {"Regulus", "2026-01-15 06:01:30"},
        {"Dubhe", "2026-01-15 06:03:00"},
        {"Aldebaran", "2026-01-15 06:04:30"}}},
      {"Polaris 23' from the zenith at 89°N",
       {{89.0, -158.0}, utc("2026-01-15 06:00"), 0, 0, {}},
       {9, 6},
       {{"Polaris", "2026-01-15 06:00:00"},
        {"Vega", "2026-01-15 06:02:00"},
        {"Capella", "2026-01-15 06:04:00"}}},
  };
  return table;
}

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
      {"ship on the North Pole, DR 10 NM off",
       {{90.0, 0.0}, utc("2026-01-15 06:00"), 0, 0, {}},
       {-10, 3},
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
       {{"Sun", "2026-06-21 06:00:00", ship::Limb::lower},
        {"Sun", "2026-06-21 09:00:00", ship::Limb::lower},
        {"Sun", "2026-06-21 12:00:00", ship::Limb::lower}}},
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
      const ship::GeoPoint truth = tabrelix::ship::positionAt(c.truth, run.request.atSec);
      const double errorNm =
          tabrelix::ship::distanceNm(testing::greatCircleOffset(truth, run.result.position));
      const double drToFixNm = tabrelix::ship::distanceNm(
          testing::greatCircleOffset(run.result.drAtFixTime, run.result.position));
      std::printf(
          "synthetic fix: %-42s int. %-3s: %.3f NM from the truth, ellipse %.2f x %.2f NM, "
          "%d reductions\n",
          c.name, interpolation ? "on" : "off", errorNm, run.result.ellipse.semiMajorNm,
          run.result.ellipse.semiMinorNm, run.result.iterations);
      EXPECT_LT(errorNm, interpolation ? withinNm : c.withinNmOff);
      EXPECT_TRUE(testing::ellipseCovers(run.result.position, run.result.ellipse, truth));
      EXPECT_NEAR(tabrelix::ship::distanceNm(run.result.drToFix), drToFixNm, 0.05);
      for (const auto& lop : run.result.lines) EXPECT_FALSE(lop.blunder);
    }
  }
}

TEST(SyntheticFix, NearTheZenithTheFixStaysTrueAndTheEllipseCoversTheTruth) {
  expectTrueFixes(zenithCases());
}

// The summary and the work forms say that the high sight was worked as its
// circle, not by the tables, and the JSON marks it.
TEST(SyntheticFix, NearTheZenithTheWorkSaysTheSightIsACircle) {
  const tabrelix::fix::BodyLookup lookup = tabrelix::fix::almanacLookup(theAlmanac(), 0);
  const Case& c = *std::find_if(zenithCases().begin(), zenithCases().end(), [](const Case& k) {
    return std::string(k.name) == "Capella 22' from the zenith, four others";
  });
  const std::string log = testing::syntheticLog(c.truth, c.drError, c.sights, lookup);
  FixOptions options;
  options.logPath = "synthetic.csv";
  options.forms = true;
  const std::string text = workSightLog(options, log, lookup).out;
  EXPECT_NE(text.find("Circle of position: line 12, Capella"), std::string::npos) << text;
  EXPECT_NE(text.find("Line 12 (Capella) is 0°22.5' from the zenith: it is worked as its circle"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Capella     89°37.5' 125°02.7' 46°01.5'N  circle"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("Line 13 (Regulus) is"), std::string::npos) << text;
  options.forms = false;
  options.format = OutputFormat::json;
  const std::string json = workSightLog(options, log, lookup).out;
  EXPECT_NE(json.find("\"workedAs\":\"circleOfPosition\""), std::string::npos);
  EXPECT_NE(json.find("\"workedAs\":\"tables\""), std::string::npos);
}

// A line 5.6° from the zenith, worked by the tables from an AP 18 NM along
// it from the fix, stands half a mile off its circle there: the summary says
// so of that line alone, and its standard error is the larger.
TEST(SyntheticFix, AWeakLineIsSaidToBeWeak) {
  const tabrelix::fix::BodyLookup lookup = tabrelix::fix::almanacLookup(theAlmanac(), 0);
  const Case& c = *std::find_if(zenithCases().begin(), zenithCases().end(), [](const Case& k) {
    return std::string(k.name) == "Capella 5.6° from the zenith, its AP 18 NM along";
  });
  const std::string log = testing::syntheticLog(c.truth, c.drError, c.sights, lookup);
  FixOptions options;
  options.logPath = "synthetic.csv";
  const std::string text = workSightLog(options, log, lookup).out;
  EXPECT_NE(text.find("Line 12 (Capella) at 84°24.6': the tables' line has an error of 0.5 NM"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("Line 13 (Regulus) at"), std::string::npos) << text;
  EXPECT_NE(text.find("lines' standard errors 1.0 to 1.1 NM"), std::string::npos) << text;
  const FixRun run = fixFromLog(options, tabrelix::fix::readSightLog(log), lookup);
  const auto& lines = run.result.lines;
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_GT(run.line(0).methodError.departureNm, 0.4);
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_LT(lines[i].sigmaNm, lines[0].sigmaNm);
}

TEST(SyntheticFix, NearAPoleTheFixStaysTrueAndTheEllipseCoversTheTruth) {
  expectTrueFixes(polarCases());
}

// The plotting sheet of a running fix at 89°30'N: every line passes the fix
// as far off as its residual (a few hundredths of a mile), read back from
// the drawing; the scale taken from the DR's distance to the fix.
TEST(SyntheticFix, NearAPoleTheSheetShowsTheLinesMeetingAtTheFix) {
  const tabrelix::fix::BodyLookup lookup = tabrelix::fix::almanacLookup(theAlmanac(), 0);
  const Case& c = *std::find_if(polarCases().begin(), polarCases().end(), [](const Case& k) {
    return std::string(k.name) == "89°30'N, 12 kn on 090";
  });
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
      // The fix's dot is red; the DR's black, the one at the fix's time drawn first.
      if (e->radiusXPt < 2 && e->fill && e->fill->red > 0.5) fix = e->centre;
      if (e->radiusXPt < 2 && e->fill && e->fill->red == 0 && !dr) dr = e->centre;
    }
    if (const auto* l = std::get_if<draw::Line>(&shape); l && l->pen.widthPt == 1.2) {
      // A line stops at the DR and fix symbols and goes on beyond them:
      // its parts, one after another, are one line.
      if (!lines.empty()) {
        const draw::Line& last = lines.back();
        const double dx = last.to.xPt - last.from.xPt, dy = last.to.yPt - last.from.yPt;
        const double off =
            std::fabs((l->to.xPt - last.from.xPt) * dy - (l->to.yPt - last.from.yPt) * dx) /
            std::hypot(dx, dy);
        if (off < 0.01) {
          lines.back().to = l->to;
          continue;
        }
      }
      lines.push_back(*l);
    }
  }
  ASSERT_TRUE(fix && dr);
  ASSERT_EQ(lines.size(), c.sights.size());
  const double pointsPerNm = std::hypot(dr->xPt - fix->xPt, dr->yPt - fix->yPt) /
                             tabrelix::ship::distanceNm(testing::greatCircleOffset(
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
