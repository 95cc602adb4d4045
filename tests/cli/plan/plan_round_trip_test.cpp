// The plan against `tabrelix fix` itself: the preset Hs of a recommended
// set, written into a sight log as if read off the sextant at the planned
// time with the DR as the true position, gives back a fix within 0.3 NM of
// that position; the body of an altitude and a rough bearing is found, and a
// sight logged as "?" with its bearing is reduced as the star it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "cli/fix/fix_command.h"
#include "cli/fix/fix_request.h"
#include "cli/plan/plan_command.h"
#include "fix/almanac_lookup.h"
#include "plan/built_in_almanac.h"
#include "plan/sight_plan.h"

namespace tabrelix::cli::plan {
namespace {

using tabrelix::plan::testing::theAlmanac;

// The plan of the words `args` (after `tabrelix plan`).
tabrelix::plan::SightPlan planOf(std::vector<std::string_view> args) {
  const auto parsed = readPlanOptions(args);
  EXPECT_TRUE(parsed) << parsed.reason();
  const auto request = planRequestOf(*parsed, std::nullopt);
  const auto plan = tabrelix::plan::makeSightPlan(theAlmanac(), *request.request);
  EXPECT_TRUE(plan) << plan.reason();
  return *plan;
}

// Hs to 0.1' as a sight log's cell: "34 12.3".
std::string hsCell(double deg) {
  const double tenths = std::round(deg * 600);
  char text[32];
  std::snprintf(text, sizeof text, "%d %04.1f", static_cast<int>(tenths / 600),
                std::fmod(tenths, 600) / 10);
  return text;
}

struct Trip {
  const char* lat;
  const char* lon;
  const char* at;
};

TEST(PlanRoundTrip, PresetHsOfTheBestSetsFixWithinAThirdOfAMile) {
  for (const Trip& t : {Trip{"36 09.0 N", "140 04.6 W", "2026-06-22T05:00:00Z"},
                        Trip{"33 52.0 S", "151 12.0 E", "2026-12-24T09:10:00Z"},
                        Trip{"50 00.0 N", "179 59.0 W", "2026-03-21T06:40:00Z"}}) {
    SCOPED_TRACE(std::string(t.lat) + " " + t.lon + " " + t.at);
    const auto plan = planOf({"--dr", t.lat, t.lon, "--at", t.at, "--eye", "3.2", "--ie", "1.4 on",
                              "--temp", "18", "--pressure", "1004"});
    for (std::size_t k = 0; k < plan.sets.size(); ++k) {
      ASSERT_FALSE(plan.sets[k].empty());
      const auto& set = plan.sets[k].front();
      std::string log = std::string("dr_lat,") + t.lat + "\ndr_lon," + t.lon + "\ndr_time," + t.at +
                        "\neye_m,3.2\nie_min,1.4 on\ntemp_c,18\npressure_hpa,1004\n"
                        "body,time_utc,hs,limb\n";
      for (std::size_t m = 0; m < set.size; ++m) {
        const auto& b = tabrelix::plan::memberBody(plan, set, m);
        log += "\"" + b.name + "\"," + t.at + "," + hsCell(*b.presetHsDeg) + "," +
               (b.figures.hasLimbs ? "lower" : "") + "\n";
      }
      SCOPED_TRACE(log);
      const std::string_view fixArgs[] = {"--format=json", "sights.csv"};
      const auto options = fix::readFixOptions(fixArgs);
      ASSERT_TRUE(options);
      const fix::FixRun run = fix::fixFromLog(*options, tabrelix::fix::readSightLog(log),
                                              tabrelix::fix::almanacLookup(theAlmanac(), 0.0));
      ASSERT_EQ(run.result.outcome, tabrelix::fix::FixOutcome::fix);
      const tabrelix::ship::GeoPoint truth = plan.sky->position;
      const double north = (run.result.position.latDeg - truth.latDeg) * 60;
      const double east = std::remainder(run.result.position.lonDeg - truth.lonDeg, 360.0) * 60 *
                          std::cos(truth.latDeg * 3.14159265358979 / 180);
      EXPECT_LT(std::hypot(north, east), 0.3);
    }
  }
}

TEST(PlanIdentify, AnAltitudeAndARoughBearingNameTheStar) {
  const auto plan = planOf({"--dr", "36 09.0 N", "140 04.6 W", "--at", "2026-06-22T05:00:00Z"});
  int asked = 0;
  for (const auto& b : plan.sky->bodies) {
    if (!b.usable() || b.body.kind != almanac::BodyKind::star) continue;
    SCOPED_TRACE(b.name);
    // The Hs read 4' off the preset, the bearing 3° off the true azimuth.
    const tabrelix::plan::IdentifyQuestion q{*b.presetHsDeg + 4.0 / 60, true,
                                             std::fmod(b.place.azimuthDeg + 3, 360.0)};
    const auto found = tabrelix::plan::identifyBody(plan.sky->bodies, q, 3);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(plan.sky->bodies[found.front().body].name, b.name);
    EXPECT_LT(found.front().arcDeg, 3.5);
    ++asked;
  }
  EXPECT_GT(asked, 8);
}

TEST(PlanIdentify, ASightLoggedAsAQuestionMarkIsReducedAsTheStarItWas) {
  const char* at = "2026-06-22T05:00:00Z";
  const auto plan = planOf({"--dr", "36 09.0 N", "140 04.6 W", "--at", at, "--eye", "3.2"});
  const auto& set = plan.sets[2].front();  // the best five
  std::string log = std::string("dr_lat,36 09.0 N\ndr_lon,140 04.6 W\neye_m,3.2\n") +
                    "body,time_utc,hs,limb,bearing_deg\n";
  std::string asked;
  double askedZn = 0;
  for (std::size_t m = 0; m < set.size; ++m) {
    const auto& b = tabrelix::plan::memberBody(plan, set, m);
    const bool unknown = asked.empty() && b.body.kind == almanac::BodyKind::star;
    if (unknown) {
      asked = b.name;
      askedZn = b.place.azimuthDeg;
    }
    // The one in question: its name not written, its bearing 3° off.
    log += (unknown ? std::string("?") : "\"" + b.name + "\"") + "," + at + "," +
           hsCell(*b.presetHsDeg) + "," + (b.figures.hasLimbs ? "lower" : "") + "," +
           (unknown ? std::to_string(std::fmod(b.place.azimuthDeg + 3, 360.0)) : "") + "\n";
  }
  ASSERT_FALSE(asked.empty());
  SCOPED_TRACE(log);
  const std::string_view fixArgs[] = {"--format=json", "sights.csv"};
  const auto options = fix::readFixOptions(fixArgs);
  const auto lookup = tabrelix::fix::almanacLookup(theAlmanac(), 0.0);
  const CommandOutcome outcome = fix::workSightLog(*options, log, lookup);
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.err.find("'?' is taken for " + asked), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.out.find("\"" + asked + "\""), std::string::npos);
  // Without its bearing the question mark cannot be answered: a fault of the log.
  std::string noBearing = log;
  const auto cut = noBearing.find('\n', noBearing.find("?,"));
  const auto comma = noBearing.rfind(',', cut);
  noBearing.erase(comma + 1, cut - comma - 1);
  const CommandOutcome refused = fix::workSightLog(*options, noBearing, lookup);
  EXPECT_EQ(refused.status, 65);
  EXPECT_NE(refused.err.find("needs a bearing_deg cell"), std::string::npos) << refused.err;
  EXPECT_EQ(refused.out, "");
  // A bearing nowhere near any body: said, not guessed.
  std::string astray = noBearing;
  astray.insert(comma + 1, std::to_string(std::fmod(askedZn + 180, 360.0)));
  const CommandOutcome lost = fix::workSightLog(*options, astray, lookup);
  EXPECT_EQ(lost.status, 65);
  EXPECT_NE(lost.err.find("no body stands within 5°"), std::string::npos) << lost.err;
}

}  // namespace
}  // namespace tabrelix::cli::plan
