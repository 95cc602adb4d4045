// `tabrelix noon LOG`: the log's settings stand for the options not given,
// read as the fix reads them.
#include "cli/noon/noon_request.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "cli/fix/built_in_almanac.h"
#include "cli/noon/noon_command.h"
#include "fix/sight_log.h"

namespace tabrelix::cli::noon {
namespace {

using tabrelix::cli::fix::testing::theAlmanac;

// The settings of a log in zone time, its DR at 19:00 ZT of the 21st in
// zone +9 (04:00 UTC on the 22nd), and its sights.
constexpr std::string_view zoneSettings =
    "dr_lat,36 09.0 N\ndr_lon,140 04.6 W\nzone,+9\ndr_zt,2026-06-21 19:00\n";
constexpr std::string_view utcSettings =
    "dr_lat,36 09.0 N\ndr_lon,140 04.6 W\nzone,+9\ndr_time,2026-06-22 04:00\n";
constexpr std::string_view rest =
    "course_deg,245\nspeed_kn,12\neye_m,3.2\nie_min,1.4 on\ntemp_c,18\npressure_hpa,1004\n"
    "body,time_utc,hs,limb\nVega,2026-06-22 05:20:49,35 38.6,\n";

// The noon's text for the words, with `logText` read as the LOG they name.
std::string noonText(std::vector<std::string_view> words, const std::string& logText = "") {
  auto request = readNoonRequest(words);
  EXPECT_TRUE(request) << request.reason();
  if (!request) return {};
  if (!logText.empty()) {
    const tabrelix::fix::SightLog log = tabrelix::fix::readSightLog(logText);
    request = settleNoonRequest(std::move(*request), &log);
    EXPECT_TRUE(request) << request.reason();
    if (!request) return {};
  }
  const CommandOutcome outcome = workNoon(*request, theAlmanac());
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  return outcome.out;
}

// A log that gives its DR in zone time (dr_zt with zone) gives the noon of
// the same DR given in UTC, by the log or by the options: the DR's logged
// time, not 12 h local mean time of a day asked for, and the log's zone.
TEST(NoonOfALog, TheDrInZoneTimeGivesTheNoonOfTheSameDrInUtc) {
  const std::string byZoneTime =
      noonText({"log.csv"}, std::string(zoneSettings) + std::string(rest));
  EXPECT_NE(byZoneTime.find("of 2026-06-22 04:00:00 UTC, run 245° at 12.0 kn"), std::string::npos)
      << byZoneTime;
  EXPECT_NE(byZoneTime.find("(ZD +9)"), std::string::npos) << byZoneTime;
  EXPECT_EQ(byZoneTime, noonText({"log.csv"}, std::string(utcSettings) + std::string(rest)));
  EXPECT_EQ(byZoneTime, noonText({"--dr=36 09.0 N,140 04.6 W", "--dr-time=2026-06-22T04:00Z",
                                  "--course=245", "--speed=12", "--zone=+9", "--eye=3.2",
                                  "--ie=1.4 on", "--temp=18", "--pressure=1004"}));
  // The day is the ship's date of the DR's time by the zone she keeps (the
  // 21st, as dr_zt writes it, though it is the 22nd in UTC); a --date given
  // with the log keeps the DR at its logged time.
  EXPECT_NE(byZoneTime.find("Local apparent noon of 2026-06-21"), std::string::npos);
  EXPECT_EQ(byZoneTime, noonText({"log.csv", "--date=2026-06-21"},
                                 std::string(zoneSettings) + std::string(rest)));
}

// Options over the log's settings over its first sight: the DR's time is
// the earliest sight's when the log gives none, the eye the first sight's
// cell when the settings give none, an option wins over both.
TEST(NoonOfALog, OptionsOverTheLogOverItsFirstSight) {
  const std::string log =
      "dr_lat,36 09.0 N\ndr_lon,140 04.6 W\nie_min,1.0 on\ntemp_c,25\n"
      "body,time_utc,hs,limb,eye_m\n"
      "Vega,2026-06-22 05:20:49,35 38.6,,4.5\nArcturus,2026-06-22 05:10:00,60 00.0,,9\n";
  auto request = readNoonRequest(std::vector<std::string_view>{"log.csv", "--temp=-5"});
  ASSERT_TRUE(request) << request.reason();
  const tabrelix::fix::SightLog read = tabrelix::fix::readSightLog(log);
  const auto settled = settleNoonRequest(std::move(*request), &read);
  ASSERT_TRUE(settled) << settled.reason();
  EXPECT_EQ(settled->sextant.heightOfEyeM, 4.5);
  EXPECT_EQ(settled->sextant.indexErrorMin, 1.0);
  EXPECT_EQ(settled->sextant.temperatureC, -5);
  EXPECT_EQ(settled->sextant.pressureHpa, tabrelix::ship::standardPressureHpa);
  EXPECT_EQ(tabrelix::almanac::formatUtcText(settled->track.drTimeSec), "2026-06-22 05:10:00 UTC");
}

}  // namespace
}  // namespace tabrelix::cli::noon

namespace tabrelix::cli::noon {
namespace {

// The zone time is printed with its date where that is not the UTC date: a
// ship at 179°30' E keeping zone +12 has her noon of the 20th on the 21st
// in UTC.
TEST(NoonOfTheShipsDate, TheZoneTimeCarriesItsDateWhereItIsNotUtcs) {
  const std::string byPlus = noonText({"--dr=10 S,179 30 E", "--date=2026-03-20", "--zone=+12"});
  EXPECT_TRUE(std::regex_search(
      byPlus,
      std::regex(
          R"(Meridian passage   2026-03-21 00:\d\d:\d\d UTC   2026-03-20 12:\d\d:\d\d ZT \(ZD \+12\))")))
      << byPlus;
  const std::string byMinus = noonText({"--dr=10 S,179 30 E", "--date=2026-03-20", "--zone=-12"});
  EXPECT_TRUE(std::regex_search(
      byMinus,
      std::regex(
          R"(Meridian passage   2026-03-20 00:\d\d:\d\d UTC   zone time 12:\d\d:\d\d \(ZD -12\))")))
      << byMinus;
}

}  // namespace
}  // namespace tabrelix::cli::noon
