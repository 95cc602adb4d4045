// The one parser of a position every companion reads --dr with, and the
// joining of a position given as two words.
#include "cli/ship_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tabrelix::cli {
namespace {

TEST(ShipOptions, APositionReadsTheSameInEveryForm) {
  struct Case {
    const char* typed;
    std::optional<double> latDeg, lonDeg;  // empty: no position
  };
  for (const Case& c : {
           // 41°20' N = 41.3333°, 65°30' W = -65.5°: named halves with a comma or a blank
           Case{"41 20 N,65 30 W", 41 + 20 / 60.0, -65.5},
           Case{"41 20 N, 65 30 W", 41 + 20 / 60.0, -65.5},
           Case{"41 20 N 65 30 W", 41 + 20 / 60.0, -65.5},
           Case{"N 41 20 W 65 30", 41 + 20 / 60.0, -65.5},
           Case{"41°20'S,65°30'E", -(41 + 20 / 60.0), 65.5},
           // signed decimal degrees, N and E positive
           Case{"41.5,-65.5", 41.5, -65.5},
           Case{"-41.5 65.5", -41.5, 65.5},
           // not a position: one half, out of range, a name on the wrong half
           Case{"41 20 N", std::nullopt, std::nullopt},
           Case{"95N,30W", std::nullopt, std::nullopt},
           Case{"40N,190W", std::nullopt, std::nullopt},
           Case{"40E,30N", std::nullopt, std::nullopt},
           Case{"", std::nullopt, std::nullopt},
       }) {
    SCOPED_TRACE(c.typed);
    const auto p = parsePosition(c.typed);
    ASSERT_EQ(p.has_value(), c.latDeg.has_value());
    if (!p) continue;
    EXPECT_NEAR(p->latDeg, *c.latDeg, 1e-12);
    EXPECT_NEAR(p->lonDeg, *c.lonDeg, 1e-12);
  }
}

TEST(ShipOptions, APositionOfTwoWordsIsJoinedIntoOne) {
  struct Case {
    std::vector<std::string_view> given;
    std::vector<std::string> read;
  };
  for (const Case& c : {
           Case{{"--dr", "41 20 N", "65 30 W", "--speed=6"},
                {"--dr=41 20 N, 65 30 W", "--speed=6"}},
           Case{{"--dr", "41.5", "-65.5"}, {"--dr=41.5, -65.5"}},
           // A whole position in one word takes the next word as the log.
           Case{{"--dr", "41N,65W", "log.csv"}, {"--dr", "41N,65W", "log.csv"}},
           // An option after it is no longitude; a word after -- is left alone.
           Case{{"--dr", "41N", "--speed", "6"}, {"--dr", "41N", "--speed", "6"}},
           Case{{"--", "--dr", "41N", "65W"}, {"--", "--dr", "41N", "65W"}},
           Case{{"--dr=41N", "65W"}, {"--dr=41N", "65W"}},
       }) {
    SCOPED_TRACE(::testing::PrintToString(c.given));
    EXPECT_EQ(withPositionJoined(c.given), c.read);
  }
}

}  // namespace
}  // namespace tabrelix::cli
