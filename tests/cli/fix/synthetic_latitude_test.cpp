// Latitude sights against the truth they were built from (see
// synthetic_sights.h), with the real almanac: a meridian altitude logged at
// any time from the passage to an hour after it, one that passes within
// half a degree of the zenith (the side of the body then in doubt from the
// DR), and Polaris, whose line is shown as the navigator worked it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "cli/fix/built_in_almanac.h"
#include "cli/fix/fix_command.h"
#include "cli/fix/fix_records.h"
#include "cli/fix/fix_report.h"
#include "cli/fix/synthetic_sights.h"
#include "core/angles.h"
#include "fix/almanac_lookup.h"

namespace tabrelix::cli::fix {
namespace {

using tabrelix::fix::FixOutcome;
using tabrelix::ship::GeoPoint;
using tabrelix::ship::Limb;
using tabrelix::ship::Track;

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

// The instant near `near` at which the Sun stands on the meridian of the
// ship on `track`, found by halving on its LHA there.
double sunPassage(const Track& track, double near) {
  double low = near - 3 * 3600, high = near + 3 * 3600;
  while (high - low > 0.05) {
    const double mid = (low + high) / 2;
    const double gha = lookup()("Sun", mid).figures->ghaDeg;
    const double lha = normalizedSignedDeg(gha + tabrelix::ship::positionAt(track, mid).lonDeg);
    (lha < 0 ? low : high) = mid;
  }
  return (low + high) / 2;
}

std::string utcText(double sec) {
  return almanac::formatUtcText(sec).substr(0, 19);
}

// A summary's text with its wrapped lines joined, to find a sentence in.
std::string unwrapped(std::string text) {
  for (std::size_t at; (at = text.find("\n  ")) != std::string::npos;) text.replace(at, 3, " ");
  return text;
}

// How far `truth` lies from the line (or the circle) of position of a
// one-line result.
double truthFromTheLineNm(const FixRun& run, const GeoPoint& truth) {
  const auto lop = run.line(0);
  if (lop.circle)
    return std::fabs(tabrelix::ship::distanceNm(testing::greatCircleOffset(lop.gp, truth)) -
                     tabrelix::fix::circleRadiusNm(run.sights.used.front().corrections.hoDeg));
  const tabrelix::ship::OffsetNm d = testing::greatCircleOffset(lop.onLine, truth);
  const double n = lop.normalDeg * 3.14159265358979323846 / 180;
  return std::fabs(d.northNm * std::cos(n) + d.eastNm * std::sin(n));
}

// Noon at 40°N on the equinox, logged as a meridian altitude from the
// passage to an hour after it (and before it), the DR 12 NM off in four
// directions: the rule was used whatever the hour angle, 3.9' out at ten
// minutes and 61.6' at forty. Each sight must now give its latitude within
// 0.3' or be worked as the line it is, which holds the truth.
TEST(SyntheticLatitude, AMeridianAltitudeAwayFromTheMeridianIsWorkedAsALine) {
  const Track truth{{40, -60}, utc("2026-03-20 14:00"), 0, 0, {}};
  const double passage = sunPassage(truth, utc("2026-03-20 16:00"));
  std::printf("meridian sight  DR off  worked as  latitude error or truth from its line\n");
  for (const double minutes :
       {0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 5.0, 10.0, 20.0, 40.0, 60.0, -2.0, -10.0}) {
    for (const double towardDeg : {0.0, 90.0, 180.0, 270.0}) {
      SCOPED_TRACE(std::to_string(minutes) + " min, DR toward " + std::to_string(towardDeg));
      const double t = towardDeg * 3.14159265358979323846 / 180;
      const std::string when = utcText(passage + minutes * 60);
      const FixRun run =
          fixOf(testing::syntheticLog(truth, {12 * std::cos(t), 12 * std::sin(t)},
                                      {{"Sun", when.c_str(), Limb::lower, "meridian"}}, lookup()));
      ASSERT_EQ(run.latitudes.size(), 1u);
      const auto& l = *run.latitudes[0];
      if (l.refusal.empty()) {
        const double errorArcmin = std::fabs(l.latitudeDeg - 40.0) * 60;
        std::printf("%+6.1f min       %3.0f°    the rule   %5.2f'\n", minutes, towardDeg,
                    errorArcmin);
        EXPECT_LT(errorArcmin, 0.3);
      } else {
        const double offNm = truthFromTheLineNm(run, truth.dr);
        std::printf("%+6.1f min       %3.0f°    a line     %5.2f NM\n", minutes, towardDeg, offNm);
        EXPECT_NE(l.refusal.find("minutes of time"), std::string::npos) << l.refusal;
        EXPECT_LT(offNm, 0.3);
      }
      if (std::fabs(minutes) >= 5) {
        EXPECT_FALSE(l.refusal.empty());
      }
    }
  }
}

// Following the noon companion's own advice at 75°N, running north at 30
// kn: the Sun stands highest some 24 minutes before the passage, and that
// altitude logged as a meridian one gave the latitude 6.1 NM off.
TEST(SyntheticLatitude, TheGreatestAltitudeOfAFastShipIsNoMeridianAltitude) {
  const Track truth{{75, 10}, utc("2026-06-21 10:00"), 0, 30, {}};
  const double passage = sunPassage(truth, utc("2026-06-21 11:20"));
  const std::string when = utcText(passage - 1464);
  const FixRun run = fixOf(testing::syntheticLog(
      truth, {6, -8}, {{"Sun", when.c_str(), Limb::lower, "meridian"}}, lookup()));
  ASSERT_EQ(run.latitudes.size(), 1u);
  EXPECT_NE(run.latitudes[0]->refusal.find("before the meridian passage"), std::string::npos)
      << run.latitudes[0]->refusal;
  EXPECT_LT(truthFromTheLineNm(run, tabrelix::ship::positionAt(truth, passage - 1464)), 0.3);
  EXPECT_NE(unwrapped(fixSummaryText(run)).find("worked as its line of position"),
            std::string::npos);
}

// The Sun passes 26' from the zenith; the ship is south of it, the DR north
// of its declination. The side was taken from the DR and the latitude came
// out 52 NM off, the logged bearing unread. Now the bearing names the side;
// without one, the DR cannot, and the sight is worked as its circle with
// both latitudes said.
TEST(SyntheticLatitude, AMeridianAltitudeNearTheZenithTakesItsSideFromTheBearing) {
  struct Case {
    double truthLatDeg, drNorthNm;
    const char* bearing;
    double latitudeDeg;
  };
  const Case cases[] = {
      {23.0, 36, "000", 23.0},       // the issue's: the DR across the declination
      {23.0, 36, "002.5", 23.0},     // a bearing as read, near north
      {23.876, -40, "180", 23.876},  // the ship north of the Sun, the DR south of it
      {23.876, -40, "", 23.876}      // the same, no bearing: the DR 14' from Dec, in doubt
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bearing) + " " + std::to_string(c.truthLatDeg));
    const Track truth{{c.truthLatDeg, -60}, utc("2026-06-21 15:00"), 0, 0, {}};
    const double passage = sunPassage(truth, utc("2026-06-21 16:00"));
    const std::string when = utcText(passage);
    const FixRun run = fixOf(testing::syntheticLog(
        truth, {c.drNorthNm, 0}, {{"Sun", when.c_str(), Limb::lower, "meridian", c.bearing}},
        lookup()));
    ASSERT_EQ(run.latitudes.size(), 1u);
    const auto& l = *run.latitudes[0];
    if (*c.bearing) {
      ASSERT_TRUE(l.refusal.empty()) << l.refusal;
      EXPECT_TRUE(l.sideFromBearing);
      EXPECT_NEAR(l.latitudeDeg, c.latitudeDeg, 0.1 / 60);
      ASSERT_EQ(run.result.outcome, FixOutcome::lineOnly);
      EXPECT_LT(testing::greatCircleOffset(truth.dr, run.result.position).northNm, 0.2);
    } else {
      EXPECT_NE(l.refusal.find("22°59.9'N with the body to the north, 23°52.6'N with it to the "
                               "south"),
                std::string::npos)
          << l.refusal;
      EXPECT_TRUE(run.result.lines.front().circle);
      EXPECT_LT(truthFromTheLineNm(run, truth.dr), 0.2);
    }
  }
}

// Polaris and two stars: the table of lines showed Polaris's Ho against the
// Hc of the body that stands for its parallel in the fix (59° against 30°).
// Its Hc is now the Polaris rule's altitude at the AP's latitude, so that Ho
// - Hc is the intercept, in the summary, in CSV and in the work forms.
TEST(SyntheticLatitude, APolarisLineShowsTheRulesAltitudeAtItsAp) {
  const std::string log =
      testing::syntheticLog({{30.2, -40}, utc("2026-01-15 06:00"), 0, 0, {}}, {5, 5},
                            {{"Polaris", "2026-01-15 06:00:00"},
                             {"Sirius", "2026-01-15 06:02:00"},
                             {"Capella", "2026-01-15 06:04:00"}},
                            lookup());
  const FixRun run = fixOf(log);
  ASSERT_EQ(run.result.outcome, FixOutcome::fix);
  ASSERT_TRUE(run.latitudes[0] && run.latitudes[0]->polaris);
  const auto& p = *run.latitudes[0]->polaris;
  const auto lop = run.line(0);
  const double ho = run.sights.used[0].corrections.hoDeg;
  const double hc = tabrelix::fix::hcAsWorkedDeg(run, 0, lop.hcDeg);
  EXPECT_NEAR((ho - hc) * 60, lop.interceptNm, 0.05);
  EXPECT_NEAR(hc, lop.ap.latDeg + 1.0 - (p.a0Arcmin + p.a1Arcmin + p.a2Arcmin) / 60, 0.05 / 60);
  const std::string summary = fixSummaryText(run);
  EXPECT_NE(summary.find("Polaris     29°54.4' 158°05.4' 89°22.7'N  30°N 40°00.0'W  29°42.4' "
                         "360.0 12.0 T"),
            std::string::npos)
      << summary;
  EXPECT_NE(fixCsv(run).find(",29.706"), std::string::npos);
  FixOptions withForms;
  withForms.logPath = "synthetic.csv";
  withForms.forms = true;
  const std::string forms = workSightLog(withForms, log, lookup()).out;
  EXPECT_NE(forms.find("Latitude: line 12, Polaris at 2026-01-15 06:00:00 UTC\nPolaris, line "
                       "12: by the Polaris rule"),
            std::string::npos)
      << forms;
  EXPECT_NE(forms.find("Work form: line 13, Sirius"), std::string::npos);
}

}  // namespace
}  // namespace tabrelix::cli::fix
