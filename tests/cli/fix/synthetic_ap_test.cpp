// A line worked from an AP the navigator logged, against the truth the
// sights were built from (see synthetic_sights.h): an AP mistyped hundreds
// of miles off must be named as the likely fault, before the time is, and
// the fix must still hold the truth inside its ellipse.
#include <gtest/gtest.h>

#include <string>

#include "cli/fix/built_in_almanac.h"
#include "cli/fix/fix_command.h"
#include "cli/fix/fix_records.h"
#include "cli/fix/fix_report.h"
#include "cli/fix/synthetic_sights.h"
#include "fix/almanac_lookup.h"

namespace tabrelix::cli::fix {
namespace {

using tabrelix::fix::FixOutcome;
using tabrelix::ship::Limb;

double utc(const char* text) {
  return *tabrelix::cells::readUtcTime(text);
}

// A summary's text with its wrapped lines joined, to find a sentence in.
std::string unwrapped(std::string text) {
  for (std::size_t at; (at = text.find("\n  ")) != std::string::npos;) text.replace(at, 3, " ");
  return text;
}

// The Moon, Venus, Arcturus and Kochab at dusk from a ship at 12 kn, the
// DR 5 NM off, Arcturus worked from the AP the log gives it. An AP 600 NM
// off gave intercepts of hundreds of miles without a word, and one whose
// line passed far from the DR was called "implausible: is the time local
// rather than UTC?".
TEST(SyntheticAp, AnApFarFromTheShipIsNamedBeforeTheTime) {
  const tabrelix::fix::BodyLookup lookup = tabrelix::fix::almanacLookup(testing::theAlmanac(), 0);
  struct Case {
    const char* apLat;
    const char* apLon;
    bool far, implausible;
  };
  const Case cases[] = {
      {"36 00 N", "140 00 W", false, false},  // the AP a navigator would choose
      {"30 00 N", "150 00 W", true, false},   // 612 NM off: its line weak, kept
      {"36 00 N", "120 00 W", true, true},    // 981 NM off: its line 400 NM from the DR
  };
  const tabrelix::ship::Track truth{{36.15, -140.0767}, utc("2026-06-22 04:00"), 245, 12, {}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.apLat) + " " + c.apLon);
    const std::string log = testing::syntheticLog(
        truth, {3, -4},
        {{"Moon", "2026-06-22 04:22:30", Limb::lower},
         {"Venus", "2026-06-22 04:26:00"},
         {"Arcturus", "2026-06-22 04:29:45", Limb::centre, "", "", c.apLat, c.apLon},
         {"Kochab", "2026-06-22 04:34:15"}},
        lookup);
    FixOptions options;
    options.logPath = "synthetic.csv";
    const FixRun run = fixFromLog(options, tabrelix::fix::readSightLog(log), lookup);
    ASSERT_EQ(run.result.outcome, FixOutcome::fix);
    const auto ap = tabrelix::fix::loggedApDistances(run, 2);
    ASSERT_TRUE(ap && ap->fromFixNm);
    EXPECT_EQ(ap->far(), c.far);
    const tabrelix::ship::GeoPoint at = tabrelix::ship::positionAt(truth, run.request.atSec);
    EXPECT_TRUE(testing::ellipseCovers(run.result.position, run.result.ellipse, at));
    const std::string summary = unwrapped(fixSummaryText(run));
    const std::size_t warned = summary.find("Warning: line 14 (Arcturus): the AP logged, ");
    EXPECT_EQ(warned != std::string::npos, c.far) << summary;
    if (c.far) {
      EXPECT_NE(summary.find("NM from the fix; the tables' line from an AP more than 60 NM off is "
                             "not the sight's circle",
                             warned),
                std::string::npos);
    }
    EXPECT_EQ(run.result.lines[2].implausible, c.implausible);
    if (c.implausible) {
      const std::size_t blamed = summary.find("is the AP logged mistyped");
      ASSERT_NE(blamed, std::string::npos) << summary;
      EXPECT_LT(blamed, summary.find("is the time local rather than UTC"));
      EXPECT_NE(summary.find("its intercept from there is"), std::string::npos);
    }
    const std::string csv = fixCsv(run);
    EXPECT_NE(csv.find("ap_from_dr_nm"), std::string::npos);
  }
}

}  // namespace
}  // namespace tabrelix::cli::fix
