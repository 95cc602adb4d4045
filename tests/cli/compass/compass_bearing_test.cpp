// One bearing checked as the navigator reads it: Z named as the rules name
// it (N or S by the latitude, E or W by the meridian angle), so that the
// tables' Z always gives the Zn printed beside it; and a warning wherever
// the bearing checks nothing: a body below the horizon (it cannot have been
// seen: a local time taken for UTC) or near the zenith.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/compass/compass_command.h"
#include "cli/fix/built_in_almanac.h"

namespace tabrelix::cli::compass {
namespace {

using cli::fix::testing::theAlmanac;

CommandOutcome worked(std::vector<std::string> words, std::string_view log = "") {
  const std::vector<std::string_view> views(words.begin(), words.end());
  const auto request = readCompassRequest(views);
  EXPECT_TRUE(request.ok()) << request.reason();
  return workCompass(*request, theAlmanac(), log, "swing.csv");
}

TEST(CompassBearing, TheTablesZNamedAsTheRulesNameItGivesTheirZn) {
  // Round the clock at DRs north and south, on the meridian (LHA 0 with the
  // Sun toward the pole, where the form's own Z' and Z" name a Z of 0 the
  // other way) and with the Sun below the horizon (a negative Hc turns Z).
  const std::regex line(R"(Zn (\d+\.\d)° from the AP .*, Z ([NS]) (\d+\.\d)° ([EW]))");
  int checked = 0;
  for (const char* dr : {"10 N,0 E", "10 S,0 E", "41 20 N,65 30 W", "40 S,150 E"}) {
    for (const char* day : {"2026-06-21", "2026-12-21"}) {
      for (int minute = 0; minute < 24 * 60; minute += 37) {
        char at[32];
        std::snprintf(at, sizeof at, "--at=%sT%02d:%02d:00Z", day, minute / 60, minute % 60);
        const CommandOutcome o = worked({std::string("--dr=") + dr, at, "--bearing=10"});
        std::smatch m;
        ASSERT_TRUE(std::regex_search(o.out, m, line)) << o.out;
        const double zn = std::stod(m[1]), z = std::stod(m[3]);
        const bool north = m[2] == "N", east = m[4] == "E";
        const double fromZ = north ? (east ? z : 360 - z) : (east ? 180 - z : 180 + z);
        EXPECT_NEAR(std::remainder(fromZ - zn, 360.0), 0.0, 0.051) << dr << " " << at;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 300);
  // The meridian cases of the rules: Z 0 toward the elevated pole.
  EXPECT_NE(worked({"--dr=10 N,0 E", "--at=2026-06-21T12:02:00Z", "--bearing=10"})
                .out.find("Zn 000.0° from the AP 10°00'N 0°02.7'W, Z N 0.0° W"),
            std::string::npos);
  EXPECT_NE(worked({"--dr=10 S,0 E", "--at=2026-12-21T11:58:00Z", "--bearing=10"})
                .out.find("Zn 180.0° from the AP 10°00'S 0°01.0'E, Z S 0.0° E"),
            std::string::npos);
}

TEST(CompassBearing, ABearingThatChecksNothingIsWarnedOf) {
  struct Case {
    const char* what;
    std::vector<std::string> words;
    const char* warning;  // a piece of the warning, or "" for none
    const char* doubt;    // bearingDoubt in JSON
  };
  const Case cases[] = {
      // 03:10 UTC is 23:10 the evening before at 65° 30' W: the Sun 23° down.
      {"below the horizon",
       {"--dr=41 20 N,65 30 W", "--at=2026-06-21T03:10:00Z", "--bearing=10"},
       "the Sun stands 23°00.6' below the horizon then, from the DR: no bearing of it can have "
       "been taken. Is the time local rather than UTC?",
       "belowHorizon"},
      // 11.3' from the zenith a mile of the DR turns the bearing by
      // 1 / (60 sin 11.3') = 5.1°.
      {"near the zenith",
       {"--dr=23 26 N,0 E", "--at=2026-06-21T12:01:00Z", "--bearing=10"},
       "the Sun stands at 89°48.7', 0°11.3' from the zenith: its bearing turns 5.1° for each "
       "mile the DR is out",
       "nearZenith"},
      {"a good bearing",
       {"--dr=41 20 N,65 30 W", "--at=2026-06-21T13:10:00Z", "--bearing=118.5"},
       "",
       "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CommandOutcome text = worked(c.words);
    ASSERT_EQ(text.status, 0) << text.err;
    std::string flat = text.out;
    for (std::size_t at; (at = flat.find("\n  ")) != std::string::npos;) flat.replace(at, 3, " ");
    if (*c.warning)
      EXPECT_NE(flat.find(std::string("Warning: ") + c.warning), std::string::npos) << text.out;
    else
      EXPECT_EQ(flat.find("Warning"), std::string::npos) << text.out;
    auto words = c.words;
    words.push_back("--format=json");
    EXPECT_NE(worked(words).out.find(std::string("\"bearingDoubt\":\"") + c.doubt + "\""),
              std::string::npos);
  }
}

TEST(CompassBearing, ASwingLoggedInLocalTimeIsWarnedOf) {
  // The example swing with its times eight hours early (the navigator's
  // 01:00 local at Halifax written as UTC): the Sun below the horizon on
  // every line.
  std::ifstream file(std::string(TABRELIX_SOURCE_DIR) + "/doc/examples/compass.csv");
  std::stringstream text;
  text << file.rdbuf();
  std::string log =
      std::regex_replace(text.str(), std::regex("2026-06-21 1([34]):"), "2026-06-21 0$1:");
  log = std::regex_replace(log, std::regex("dr_time,2026-06-21 13:00"), "dr_time,2026-06-21 03:00");
  const CommandOutcome o = worked({"swing.csv"}, log);
  std::string flat = o.out;
  for (std::size_t at; (at = flat.find("\n  ")) != std::string::npos;) flat.replace(at, 3, " ");
  EXPECT_NE(flat.find("Warning: the body stands below the horizon at the time of lines 11, 12,"),
            std::string::npos)
      << o.out;
  EXPECT_NE(flat.find("Is the time local rather than UTC?"), std::string::npos);
}

}  // namespace
}  // namespace tabrelix::cli::compass
