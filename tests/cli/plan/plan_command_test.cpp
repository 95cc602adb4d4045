// The plan command from its words and a sight log's text to its outputs,
// with no file touched: a log written before its sights gives the DR and
// the sextant, a faulty log is status 65 with nothing on standard output,
// the sky picture comes back as a file to write, and the options override
// the log.
#include "cli/plan/plan_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plan/built_in_almanac.h"

namespace tabrelix::cli::plan {
namespace {

using tabrelix::plan::testing::theAlmanac;

CommandOutcome work(std::vector<std::string_view> args, const std::optional<std::string>& log) {
  const auto parsed = readPlanOptions(args);
  EXPECT_TRUE(parsed) << parsed.reason();
  return workPlan(*parsed, log ? std::optional<std::string_view>(*log) : std::nullopt,
                  theAlmanac());
}

const std::string settings =
    "dr_lat,36 09.0 N\ndr_lon,140 04.6 W\ndr_time,2026-06-22 04:00\ncourse_deg,245\n"
    "speed_kn,12\neye_m,3.2\nie_min,1.4 on\ntemp_c,18\npressure_hpa,1004\n";

TEST(PlanCommand, ALogWrittenBeforeItsSightsGivesTheDrAndTheSextant) {
  const CommandOutcome before = work({"log.csv", "--twilight", "evening"}, settings);
  EXPECT_EQ(before.status, 0) << before.err;
  EXPECT_NE(before.out.find("the ship making 12.0 kn on 245°"), std::string::npos);
  EXPECT_NE(before.out.find("height of eye of 3.2 m, index error 1.4', 18 °C, 1004 hPa"),
            std::string::npos);
  // The same settings with their sights plan the same evening.
  const CommandOutcome after = work({"log.csv", "--twilight", "evening"},
                                    settings + "body,time_utc,hs\nVega,2026-06-22 05:20,30\n");
  EXPECT_EQ(after.out, before.out);
  // The options override the log.
  const CommandOutcome over =
      work({"log.csv", "--twilight", "evening", "--eye", "10", "--speed", "0"}, settings);
  EXPECT_NE(over.out.find("height of eye of 10.0 m"), std::string::npos);
  EXPECT_EQ(over.out.find("the ship making"), std::string::npos);
}

TEST(PlanCommand, AFaultyLogIsStatus65WithItsFaults) {
  const CommandOutcome bad =
      work({"log.csv", "--twilight", "evening"}, "dr_lat,95 N\ndr_lon,140 W\n");
  EXPECT_EQ(bad.status, 65);
  EXPECT_EQ(bad.out, "");
  EXPECT_NE(bad.err.find("log.csv:1: dr_lat:"), std::string::npos) << bad.err;
}

// A log without a DR (one of corrections alone) gives no place to plan
// from: bad data, unless --dr gives one; never a plan from 0° N 0° E.
TEST(PlanCommand, ALogWithoutADrIsStatus65UnlessDrIsGiven) {
  const std::string noDr = "eye_m,3\nbody,time_utc,hs\nVega,2026-06-22 04:00,40\n";
  const CommandOutcome bad = work({"log.csv", "--at", "2026-06-22T04:00Z"}, noDr);
  EXPECT_EQ(bad.status, 65);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.err, "tabrelix plan: log.csv: no dr_lat and dr_lon settings, expected the DR\n");
  const CommandOutcome given = work({"log.csv", "--at", "2026-06-22T04:00Z", "--dr=40N,30W"}, noDr);
  EXPECT_EQ(given.status, 0) << given.err;
  EXPECT_NE(given.out.find("from 40°00.0'N 30°00.0'W"), std::string::npos) << given.out;
}

// The log's DR in zone time (dr_zt with zone) plans the same evening as
// the DR in UTC, the zone times beside UTC as --zone would give them.
TEST(PlanCommand, ALogInZoneTimeGivesItsZone) {
  std::string zoned = settings;
  zoned.replace(zoned.find("dr_time,2026-06-22 04:00"), 24, "zone,+9\ndr_zt,2026-06-21 19:00");
  const CommandOutcome byZone = work({"log.csv", "--twilight", "evening"}, zoned);
  EXPECT_EQ(byZone.status, 0) << byZone.err;
  EXPECT_EQ(byZone.out, work({"log.csv", "--twilight", "evening", "--zone=+9"}, settings).out);
  EXPECT_NE(byZone.out.find(" ZT"), std::string::npos) << byZone.out;
}

TEST(PlanCommand, TheSkyIsAFileToWriteAndCsvAndJsonAreAsked) {
  const CommandOutcome drawn = work({"--dr", "36 09.0 N", "140 04.6 W", "--at",
                                     "2026-06-22T05:00:00Z", "--sky", "sky.svg", "--format=json"},
                                    std::nullopt);
  EXPECT_EQ(drawn.status, 0) << drawn.err;
  ASSERT_EQ(drawn.files.size(), 1u);
  EXPECT_EQ(drawn.files[0].path, "sky.svg");
  EXPECT_NE(drawn.files[0].bytes.find("<svg"), std::string::npos);
  EXPECT_EQ(drawn.out.rfind("{\"twilight\":null,", 0), 0u);
  // The midnight sun gives no instant, so no sky to draw: said, not drawn.
  const CommandOutcome polar = work(
      {"--dr", "78 N", "20 E", "--twilight", "evening", "--date", "2026-06-21", "--sky", "s.png"},
      std::nullopt);
  EXPECT_EQ(polar.status, 1);
  EXPECT_TRUE(polar.files.empty());
  EXPECT_NE(polar.err.find("no sky to draw"), std::string::npos);
  const CommandOutcome said =
      work({"--dr", "78 N", "20 E", "--twilight", "evening", "--date", "2026-06-21"}, std::nullopt);
  EXPECT_EQ(said.status, 0);
  EXPECT_NE(said.out.find("No sight window: the sky never grows dark enough"), std::string::npos);
}

}  // namespace
}  // namespace tabrelix::cli::plan
