// The fix against the truth it was built from (see synthetic_sights.h), with
// the real almanac: a stationary fix from three stars, one from the Moon,
// Venus and three stars on a moving ship, and a Sun-run-Sun running fix over
// eight hours with a change of course. Each case is worked with
// interpolation on and off; the error found is printed for the record.
#include <gtest/gtest.h>

#include <cstdio>

#include "cli/fix/built_in_almanac.h"
#include "cli/fix/fix_command.h"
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

struct Case {
  const char* name;
  ship::Track truth;
  tabrelix::ship::OffsetNm drError;
  std::vector<testing::PlannedSight> sights;
  double withinNmOn, withinNmOff;  // the table method's error with interpolation on, off
};

TEST(SyntheticFix, FixFallsWithinTheTableMethodsErrorAndTheEllipseCoversTheTruth) {
  const tabrelix::fix::BodyLookup lookup = tabrelix::fix::almanacLookup(theAlmanac(), 0);
  const std::vector<Case> cases = {
      {"three stars, stationary",
       {{36.3, -140.2}, utc("2026-06-22 04:30"), 0, 0, {}},
       {7, -11},
       {{"Vega", "2026-06-22 04:28:10"},
        {"Spica", "2026-06-22 04:30:40"},
        {"Regulus", "2026-06-22 04:33:05"}},
       0.5,
       1.5},
      {"Moon, Venus, three stars, 12 kn",
       {{36.3, -140.2}, utc("2026-06-22 04:00"), 245, 12, {}},
       {-9, 6},
       {{"Moon", "2026-06-22 05:13:20", ship::Limb::lower},
        {"Vega", "2026-06-22 05:16:45"},
        {"Antares", "2026-06-22 05:19:30"},
        {"Kochab", "2026-06-22 05:23:10"},
        {"Venus", "2026-06-22 05:26:40"}},
       0.5,
       1.5},
      {"Sun-run-Sun, 10 kn, course 080 then 120",
       {{36.3, -140.2}, utc("2026-06-21 16:00"), 80, 10, {{utc("2026-06-21 20:00"), 120, 10}}},
       {12, 15},
       {{"Sun", "2026-06-21 17:05:00", ship::Limb::lower},
        {"Sun", "2026-06-21 21:22:00", ship::Limb::lower},
        {"Sun", "2026-06-22 00:40:00", ship::Limb::upper}},
       0.5,
       1.5},
  };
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
      std::printf(
          "synthetic fix: %-40s interpolation %-3s: %.3f NM from the truth, ellipse %.2f x %.2f "
          "NM\n",
          c.name, interpolation ? "on" : "off", errorNm, run.result.ellipse.semiMajorNm,
          run.result.ellipse.semiMinorNm);
      EXPECT_LT(errorNm, interpolation ? c.withinNmOn : c.withinNmOff);
      EXPECT_TRUE(testing::ellipseCovers(run.result.position, run.result.ellipse, truth));
      for (const auto& lop : run.result.lines) EXPECT_FALSE(lop.blunder);
    }
  }
}

}  // namespace
}  // namespace tabrelix::cli::fix
