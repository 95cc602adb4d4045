// The fix's figures from the built-in almanac, interpolated between ten-minute
// times, against the almanac's own at the sight's time: within 0.0001' for
// the Sun, the Moon, a planet and a star, GHA across 0/360 included.
#include "fix/almanac_lookup.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cells/log_values.h"
#include "cli/fix/built_in_almanac.h"

namespace tabrelix::cli::fix {
namespace {

using testing::theAlmanac;

TEST(AlmanacLookup, InterpolatedFiguresAreTheAlmanacs) {
  const tabrelix::fix::BodyLookup lookup = tabrelix::fix::almanacLookup(theAlmanac(), 0.3);
  for (const char* body : {"Sun", "Moon", "Venus", "Mars", "Vega", "rigil kent"}) {
    // The first and last minutes of the almanac too, where the ten-minute times
    // around a sight run off its ends.
    for (const char* time : {"2026-06-22 04:22:30", "2026-06-22 04:20:00", "2026-12-24 11:59:59.5",
                             "1987-03-02 23:51:07", "1800-01-02 00:05", "2399-12-31 23:55"}) {
      SCOPED_TRACE(std::string(body) + " " + time);
      const double t = *tabrelix::cells::readUtcTime(time);
      const auto mine = lookup(body, t);
      ASSERT_TRUE(mine.figures) << mine.figures.reason();
      const auto instant = *almanac::makeInstant(*almanac::parseUtcTime(time), 0.3);
      const auto place = *theAlmanac().place(*almanac::findBody(body), instant);
      EXPECT_NEAR(std::remainder(mine.figures->ghaDeg - place.ghaDeg, 360.0) * 60, 0, 1e-4);
      EXPECT_NEAR((mine.figures->decDeg - place.decDeg) * 60, 0, 1e-4);
      EXPECT_NEAR(mine.figures->semiDiameterDeg * 60, place.semiDiameterArcmin, 1e-4);
      EXPECT_NEAR(mine.figures->horizontalParallaxDeg * 60, place.horizontalParallaxArcmin, 1e-4);
    }
  }
  const auto unknown = lookup("Vgea", 0);
  EXPECT_FALSE(unknown.figures);
  EXPECT_NE(unknown.figures.reason().find("Vega"), std::string::npos)
      << unknown.figures.reason();  // among the nearest names
  EXPECT_FALSE(lookup("Aries", 0).figures);
  EXPECT_FALSE(lookup("Sun", *tabrelix::cells::readUtcTime("2199-12-31 23:55") * 2).figures);
}

}  // namespace
}  // namespace tabrelix::cli::fix
