// The drill against outside truth: sheets fixed by `tabrelix fix` land
// within their own 95 % ellipse of the key's truth (measured with the
// synthetic sights' own spherical geometry, not the program's), the sheet
// and the workings never hold the truth in any notation, the grade agrees
// with a distance worked here by plain spherical trigonometry, and a
// hundred sheets take well under a second.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "cells/log_values.h"
#include "cli/drill/drill_command.h"
#include "cli/drill/drill_fixtures.h"
#include "cli/drill/drill_request.h"
#include "cli/drill/drill_sheet.h"
#include "cli/fix/fix_command.h"
#include "cli/fix/fix_request.h"
#include "cli/fix/synthetic_sights.h"
#include "cli/sight_figures.h"
#include "drill/drill_key.h"
#include "drill/practice_sights.h"
#include "drill/seeded_random.h"
#include "fix/almanac_lookup.h"
#include "plan/built_in_almanac.h"
#include "tutor/working.h"

namespace tabrelix::cli::drill {
namespace {

using tabrelix::plan::testing::theAlmanac;

using testing::drillOf;
using testing::keyOf;

// Every way a navigator or a program may write the angle: "41 14.1",
// "41°14.1'", "41 14", decimal to three places; each with and without its
// name.
std::vector<std::string> notations(double deg, char positive, char negative) {
  const double a = std::fabs(deg);
  const char name = deg < 0 ? negative : positive;
  const int whole = static_cast<int>(a);
  const double minutes = (a - whole) * 60;
  char t[64];
  std::vector<std::string> out;
  std::snprintf(t, sizeof t, "%d %04.1f", whole, std::floor(minutes * 10) / 10);
  out.push_back(t);
  std::snprintf(t, sizeof t, "%d %04.1f", whole, std::round(minutes * 10) / 10);
  out.push_back(t);
  std::snprintf(t, sizeof t, "%d°%04.1f'", whole, std::round(minutes * 10) / 10);
  out.push_back(t);
  std::snprintf(t, sizeof t, "%.3f", a);
  out.push_back(t);
  std::snprintf(t, sizeof t, "%.3f", deg);
  out.push_back(t);
  const std::size_t plain = out.size();
  for (std::size_t i = 0; i < plain; ++i) {
    out.push_back(out[i] + " " + name);
    out.push_back(out[i] + name);
  }
  return out;
}

// The position in "41 14.1 N"-like notations, latitude and longitude.
std::vector<std::string> positionNotations(const tabrelix::ship::GeoPoint& p) {
  std::vector<std::string> all = notations(p.latDeg, 'N', 'S');
  // A latitude's minutes alone may meet an Hs; with its name they may not.
  std::erase_if(all, [](const std::string& s) {
    return s.back() != 'N' && s.back() != 'S' && s.find('.') == std::string::npos;
  });
  for (const std::string& s : notations(p.lonDeg, 'E', 'W'))
    if (s.back() == 'E' || s.back() == 'W') all.push_back(s);
  return all;
}

TEST(Drill, SheetsFixedLandWithinTheirOwnEllipseOfTheTruthIn95PercentOf200Seeds) {
  const std::string_view fixArgs[] = {"sheet.csv"};
  const auto options = cli::fix::readFixOptions(fixArgs);
  ASSERT_TRUE(options);
  const auto lookup = tabrelix::fix::almanacLookup(theAlmanac(), 0.0);
  int covered = 0, fixes = 0;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    const tabrelix::drill::Drill d = drillOf(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    const auto run =
        cli::fix::fixFromLog(*options, tabrelix::fix::readSightLog(sheetText(d)), lookup);
    if (run.result.outcome != tabrelix::fix::FixOutcome::fix) continue;
    ++fixes;
    // The fix is at the key's time; the truth is where the key says.
    const auto key = tabrelix::drill::readKeyTruth(keyOf(d));
    ASSERT_TRUE(key) << key.reason();
    if (cli::fix::testing::ellipseCovers(run.result.position, run.result.ellipse, key->position))
      ++covered;
  }
  EXPECT_GE(fixes, 198);
  EXPECT_GE(covered, 190) << "of " << fixes << " fixes";
}

TEST(Drill, TheSheetAndTheWorkingsNeverHoldTheTruth) {
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    const tabrelix::drill::Drill d = drillOf(seed, 3 + static_cast<int>(seed % 3));
    std::string student = sheetText(d);
    for (std::size_t i = 0; i < d.sights.size(); ++i) student += blankWorkingText(d, i);
    for (const std::string& digits : positionNotations(d.truth))
      ASSERT_EQ(student.find(digits), std::string::npos)
          << "seed " << seed << ": '" << digits << "' in\n"
          << student;
  }
}

TEST(Drill, EachBlankWorkingCarriesEveryGivenAndNoneOfTheStudentsRows) {
  using tabrelix::tutor::RowName;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    const tabrelix::drill::Drill d = drillOf(seed, 3 + static_cast<int>(seed % 3));
    for (std::size_t i = 0; i < d.sights.size(); ++i) {
      const auto& s = d.sights[i];
      SCOPED_TRACE("seed " + std::to_string(seed) + " sight " + std::to_string(i + 1));
      const std::string text = blankWorkingText(d, i);
      const auto working = tabrelix::tutor::readWorking(text);
      ASSERT_TRUE(working.faults.empty()) << working.faults.front().message << "\n" << text;
      // The givens the sextant's rows and the almanac's are worked from.
      for (RowName given : {RowName::date, RowName::time, RowName::body, RowName::drLat,
                            RowName::drLon, RowName::hs, RowName::indexError, RowName::eye,
                            RowName::temp, RowName::pressure, RowName::horizon})
        EXPECT_NE(working.find(given), nullptr) << tabrelix::tutor::rowLabel(given) << "\n" << text;
      EXPECT_EQ(working.find(RowName::limb) != nullptr, s.limb != tabrelix::ship::Limb::centre);
      // Nothing the student is to work: no UT, no almanac row, no Ho, no reduction.
      for (const auto& row : working.rows)
        EXPECT_LT(static_cast<int>(row.name), static_cast<int>(RowName::ut))
            << tabrelix::tutor::rowLabel(row.name) << "\n"
            << text;
      // The givens are the sight's own.
      const auto at = cells::readUtcTime(working.find(RowName::date)->value.text + " " +
                                         working.find(RowName::time)->value.text);
      ASSERT_TRUE(at);
      EXPECT_EQ(*at, s.timeSec) << std::fixed << *at - s.timeSec;
      EXPECT_EQ(working.find(RowName::body)->value.text, s.body);
      EXPECT_NEAR(working.find(RowName::hs)->value.number, s.hsDeg, 1e-9);
      EXPECT_NEAR(working.find(RowName::indexError)->value.number, d.sextant.indexErrorMin, 1e-9);
    }
  }
}

TEST(Drill, TheSameSeedGivesTheSameSheetAndAnotherSeedAnother) {
  EXPECT_EQ(sheetText(drillOf(42)), sheetText(drillOf(42)));
  EXPECT_EQ(keyOf(drillOf(42)), keyOf(drillOf(42)));
  EXPECT_NE(sheetText(drillOf(42)), sheetText(drillOf(43)));
}

TEST(Drill, TheSightsAreThoseOfTheRequest) {
  tabrelix::drill::DrillRequest r;
  r.seed = 5;
  r.bodies = 4;
  r.twilight = tabrelix::plan::TwilightPart::morning;
  r.southDeg = 30, r.northDeg = 40, r.westDeg = 170, r.eastDeg = -170;  // across 180°
  r.firstDay = {2026, 3, 1, 0, 0, 0};
  r.lastDay = {2026, 3, 10, 0, 0, 0};
  const auto d = tabrelix::drill::makeDrill(theAlmanac(), r);
  ASSERT_TRUE(d) << d.reason();
  ASSERT_EQ(d->sights.size(), 4u);
  const auto first = almanac::utcSecondsOf({2026, 3, 1, 0, 0, 0});
  const auto last = almanac::utcSecondsOf({2026, 3, 11, 12, 0, 0});
  for (const auto& s : d->sights) {
    EXPECT_GE(s.trueAt.latDeg, 29.9);
    EXPECT_LE(s.trueAt.latDeg, 40.1);
    EXPECT_GT(std::fabs(s.trueAt.lonDeg), 169.9);
    EXPECT_GT(s.timeSec, first - 43200);
    EXPECT_LT(s.timeSec, last);
    // Hs is the corrections undone: the fix's corrections of it give the
    // exact altitude with the error put in, to the reading's 0.05'.
    EXPECT_NEAR((s.corrections.hoDeg - s.trueHoDeg) * 60, s.errorArcmin, 0.051);
  }
  const double offNm = tabrelix::ship::arcDegrees(d->truth, d->drTrack.dr) * 60;
  EXPECT_GE(offNm, 5);
  EXPECT_LE(offNm, 20.01);
}

// The great-circle distance (NM) and initial bearing by the haversine and
// the sine rule, worked apart from the program.
std::pair<double, double> distanceAndBearing(double lat1, double lon1, double lat2, double lon2) {
  constexpr double r = std::numbers::pi / 180;
  const double dlat = (lat2 - lat1) * r, dlon = (lon2 - lon1) * r;
  const double h = std::pow(std::sin(dlat / 2), 2) +
                   std::cos(lat1 * r) * std::cos(lat2 * r) * std::pow(std::sin(dlon / 2), 2);
  const double nm = 2 * std::asin(std::sqrt(h)) / r * 60;
  double b = std::atan2(std::sin(dlon) * std::cos(lat2 * r),
                        std::cos(lat1 * r) * std::sin(lat2 * r) -
                            std::sin(lat1 * r) * std::cos(lat2 * r) * std::cos(dlon)) /
             r;
  if (b < 0) b += 360;
  return {nm, b};
}

TEST(DrillGrade, AgreesWithTheDistanceWorkedApart) {
  std::mt19937_64 draw(7);
  std::uniform_real_distribution<double> lat(-70, 70), lon(-180, 180), off(-0.1, 0.1);
  for (int i = 0; i < 500; ++i) {
    const tabrelix::ship::GeoPoint truth{lat(draw), lon(draw)};
    tabrelix::ship::GeoPoint fix{truth.latDeg + off(draw), truth.lonDeg + off(draw)};
    if (fix.lonDeg >= 180) fix.lonDeg -= 360;
    const auto [nm, bearing] =
        distanceAndBearing(truth.latDeg, truth.lonDeg, fix.latDeg, fix.lonDeg);
    const auto g = tabrelix::drill::gradeFix(truth, fix, 1.5);
    EXPECT_NEAR(g.distanceNm, nm, 1e-6);
    if (nm > 0.01) {
      EXPECT_NEAR(std::remainder(g.bearingDeg - bearing, 360.0), 0, 1e-4);
    }
    EXPECT_EQ(g.passed, nm <= 1.5);
  }
}

TEST(DrillGrade, SaysHowFarWhichWayAndAgainstThePassMark) {
  const std::string key = "# a key\ntruth,2026-06-22 05:26:40,41.0000000,-65.5000000\n# rows\n";
  struct Case {
    std::vector<std::string_view> words;
    std::string says;
  };
  for (const Case& c : {
           // 1.2' north: 1.2 NM, passing the default mark and failing a 1 NM one.
           Case{{"--grade", "k", "--fix", "41 01.2 N,65 30.0 W"},
                "1.2 NM 000° (N) of the truth: pass"},
           Case{{"--grade", "k", "--fix", "41 01.2 N,65 30.0 W", "--pass", "1"}, "not passed"},
           Case{{"--grade", "k", "--fix", "40 58.0 S,65 30.0 W"}, "not passed"},
       }) {
    const auto request = readDrillRequest(c.words);
    ASSERT_TRUE(request) << request.reason();
    const CommandOutcome out = workGrade(*request, key);
    EXPECT_EQ(out.status, 0);
    EXPECT_NE(out.out.find(c.says), std::string::npos) << out.out;
  }
}

TEST(DrillGrade, AKeyWithoutItsTruthIsBadData) {
  const std::string_view words[] = {"--grade", "k", "--fix", "41 N,65 W"};
  const auto request = readDrillRequest(words);
  ASSERT_TRUE(request);
  for (const char* key :
       {"", "# nothing\n", "truth,2026-06-22 05:26:40,91,0\n", "truth,yesterday,41,-65\n",
        "body,time_utc,hs\n", "truth,2026-06-22 05:26:40,41\n"}) {
    SCOPED_TRACE(key);
    const CommandOutcome out = workGrade(*request, key);
    EXPECT_EQ(out.status, 65);
    EXPECT_TRUE(out.out.empty());
  }
}

TEST(DrillRequest, FaultsOfTheCommandLine) {
  for (std::vector<std::string_view> words : {
           std::vector<std::string_view>{},  // no --key
           {"--key", "k", "--bodies", "6"},
           {"--key", "k", "--seed", "1.5"},
           {"--key", "k", "--region", "50,30,0,10"},
           {"--key", "k", "--region", "1,2,3"},
           {"--key", "k", "--from", "2026-05-01", "--to", "2026-04-01"},
           {"--grade", "k"},  // no --fix
           {"--grade", "k", "--fix", "41 N,65 W", "--seed", "3"},
           {"--key", "k", "--fix", "41 N,65 W"},
           {"--grade", "k", "--fix", "41 N,65 W", "w1.txt"},  // a fix or lines, not both
           {"--grade", "-", "-"},                             // standard input twice
           {"--grade", "k", "-", "-"},
           {"--grade", "k", ""},
       }) {
    EXPECT_FALSE(readDrillRequest(words));
  }
}

TEST(SeededRandom, DrawsTheSameOnEveryLibrary) {
  // The standard fixes the engine's 10000th draw of the default seed.
  std::mt19937_64 engine;
  engine.discard(9999);
  EXPECT_EQ(engine(), 9981545732273789042ull);
  tabrelix::drill::SeededRandom a(3), b(3);
  double sum = 0, squares = 0;
  for (int i = 0; i < 20000; ++i) {
    const double x = a.normal(2);
    EXPECT_EQ(x, b.normal(2));
    sum += x;
    squares += x * x;
  }
  EXPECT_NEAR(sum / 20000, 0, 0.05);
  EXPECT_NEAR(std::sqrt(squares / 20000), 2, 0.05);
  for (int i = 0; i < 1000; ++i) {
    const long w = a.wholeBetween(3, 5);
    EXPECT_TRUE(w >= 3 && w <= 5);
  }
}

TEST(Drill, AHundredSheetsTakeUnderASecond) {
  drillOf(1);  // the almanac opened
  const auto start = std::chrono::steady_clock::now();
  std::size_t bytes = 0;
  for (std::uint64_t seed = 1000; seed < 1100; ++seed) {
    const auto d = drillOf(seed);
    bytes += sheetText(d).size() + keyOf(d).size();
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GT(bytes, 0u);
  EXPECT_LT(seconds, 1.0);
  std::printf("100 sheets and keys in %.3f s\n", seconds);
}

}  // namespace
}  // namespace tabrelix::cli::drill
