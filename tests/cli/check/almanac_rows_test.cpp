// A student's whole working from the sextant reading: the time, the
// almanac's rows and Hs to Ho worked by the checker from the built-in
// almanac, held to an independent reference (JPL's DE405 places of
// tests/almanac/jpl_reference_test.cpp) and to figures worked by hand; and
// one slip of each kind in each sight, flagged alone with its rule, the rows
// after it following from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "almanac/almanac.h"
#include "almanac/time.h"
#include "cli/check/check_command.h"
#include "cli/sight_figures.h"
#include "core/angles.h"
#include "plan/built_in_almanac.h"
#include "ship/altitude_corrections.h"
#include "ship/horizon.h"
#include "tutor/marking.h"

namespace tabrelix::cli::check {
namespace {

using tutor::ErrorKind;
using tutor::Mark;
using tutor::RowName;
using Rows = std::vector<std::pair<RowName, std::string>>;

using tabrelix::plan::testing::theAlmanac;

const tutor::AlmanacLookup& lookup() {
  static const tutor::AlmanacLookup l = sightFigures(theAlmanac());
  return l;
}

std::string dm(double deg) {
  char text[40];
  const double units = std::round(std::fabs(deg) * 600);
  std::snprintf(text, sizeof text, "%s%.0f %04.1f", deg < 0 && units > 0 ? "-" : "",
                std::floor(units / 600), (units - std::floor(units / 600) * 600) / 10);
  return text;
}

std::string tenths(double x) {
  char text[20];
  std::snprintf(text, sizeof text, "%+.1f", x);
  return text;
}

// A sight of the reference instants, how its time is given, and its
// sextant: the DR placed where the body stands some 40-60° high, the ship
// 4' N and 3' E of it, the Hs what the sextant reads there.
struct Sight {
  const char* name;
  const char* body;
  const char* utc;              // the instant, UTC
  const char* timeAs;           // the working's rows of the time
  double refGhaDeg, refDecDeg;  // JPL's place at the instant
  const char* limb;
  double ieMin;
  double eyeM;
  const char* horizon;  // "" the sea's
  double tempC = ship::standardTemperatureC, pressureHpa = ship::standardPressureHpa;
};

const Sight kSights[] = {
    {"Sun", "Sun", "1975-06-30T12:34:56Z", "Time 12:34:56\n", 7.8634877, 23.1930461, "lower", 1.2,
     4.0, ""},
    {"Moon", "Moon", "1975-06-30T12:34:56Z", "ZT 07:34:56\nZD +5\n", 112.8464880, 2.4516253,
     "upper", -0.8, 12.0, ""},
    {"Jupiter", "Jupiter", "1975-06-30T12:34:56Z", "Watch 12:38:06\nWE 3m10s fast\n", 86.3086927,
     7.2186913, "", 0.4, 3.0, "", 30, 985},
    {"Sirius", "Sirius", "1975-06-30T12:34:56Z", "ZT 21:34:56\nZD -9\n", 5.6773290, -16.6828650, "",
     -1.5, 0, "artificial"},
};

struct Built {
  std::string givens;
  tutor::SightAlmanac figures;
};

Built givensOf(const Sight& s, const char* limb = nullptr) {
  const double at = almanac::utcSecondsOf(*almanac::parseUtcTime(s.utc));
  const auto figures = lookup()(s.body, at);
  if (!figures) throw std::runtime_error(figures.reason());
  const double dec = figures->exactDecDeg, gha = figures->exactGhaDeg;
  // The DR a few miles from the AP: 0.1° from a whole degree of latitude,
  // and LHA 21.05° at it.
  const ship::GeoPoint dr{std::round(dec + (dec > 0 ? -20 : 25)) + 0.1,
                          std::round(normalizedLongitudeDeg(-gha + 21.05) * 600) / 600};
  const ship::GeoPoint ship{dr.latDeg + 4.0 / 60, dr.lonDeg + 3.0 / 60};
  const double trueHo = ship::horizonPlace(gha, dec, ship).altitudeDeg;
  ship::CorrectionInputs in;
  in.sextant.heightOfEyeM = s.eyeM;
  in.sextant.indexErrorMin = s.ieMin;
  in.sextant.temperatureC = s.tempC;
  in.sextant.pressureHpa = s.pressureHpa;
  const std::string limbText = limb ? limb : s.limb;
  in.sextant.limb = limbText == "upper"   ? ship::Limb::upper
                    : limbText == "lower" ? ship::Limb::lower
                                          : ship::Limb::centre;
  in.sextant.horizon =
      std::string(s.horizon) == "artificial" ? ship::Horizon::artificial : ship::Horizon::sea;
  in.semiDiameterDeg = figures->exactSdArcmin / 60;
  in.horizontalParallaxDeg = figures->exactHpArcmin / 60;
  in.augmentSemiDiameter = std::string(s.body) == "Moon";
  const double hs = *ship::presetSextantAltitudeDeg(trueHo, in);
  std::string g = "Date 1975-06-30\n" + std::string(s.timeAs) + "Body " + s.body + "\nDR Lat " +
                  dm(std::fabs(dr.latDeg)) + (dr.latDeg < 0 ? " S" : " N") + "\nDR Lon " +
                  dm(std::fabs(dr.lonDeg)) + (dr.lonDeg < 0 ? " W" : " E") + "\nHs " + dm(hs) +
                  "\nIE " + tenths(s.ieMin) + "\n";
  if (s.eyeM > 0) g += "Eye " + std::to_string(s.eyeM) + "\n";
  if (s.tempC != ship::standardTemperatureC)
    g += "Temp " + std::to_string(s.tempC) + "\nPressure " + std::to_string(s.pressureHpa) + "\n";
  if (*s.horizon) g += std::string("Horizon ") + s.horizon + "\n";
  if (*s.limb || limb) g += "Limb " + limbText + "\n";
  return {g, *figures};
}

std::string textOf(const Rows& rows) {
  std::string text;
  for (const auto& [name, value] : rows) text += tutor::workingLine(name, value) + "\n";
  return text;
}

Rows rightRows(const std::string& givens) {
  const auto rows = tutor::workedRows(tutor::readWorking(givens), lookup());
  if (!rows) throw std::runtime_error(rows.reason());
  return *rows;
}

const std::string* find(const Rows& rows, RowName name) {
  for (const auto& [n, v] : rows) {
    if (n == name) return &v;
  }
  return nullptr;
}

double numberOf(RowName name, const std::string& value) {
  return tutor::readWorking(tutor::workingLine(name, value)).rows.at(0).value.number;
}

// Each sight worked right from the sextant is all right: every row of the
// time, the almanac, Hs to Ho and the reduction; its GHA and Dec within the
// band of JPL's place.
TEST(CheckFromTheAlmanac, EachSightWorkedRightIsAllRight) {
  for (const Sight& s : kSights) {
    const Built b = givensOf(s);
    const Rows right = rightRows(b.givens);
    const auto marked = tutor::markWorking(tutor::readWorking(b.givens + textOf(right)), lookup());
    ASSERT_TRUE(marked) << marked.reason();
    EXPECT_EQ(marked->rulesBroken, 0) << s.name;
    EXPECT_EQ(marked->rows.size(), right.size());
    for (const auto& row : marked->rows)
      EXPECT_EQ(row.mark, Mark::right)
          << s.name << " " << tutor::rowLabel(row.name) << " " << row.written << ": " << row.rule;
    const double gha = numberOf(RowName::gha, *find(right, RowName::gha));
    const std::string decText = *find(right, RowName::dec);
    const double dec = numberOf(RowName::dec, decText) * (decText.back() == 'S' ? -1 : 1);
    EXPECT_LE(std::fabs(angleDifferenceDeg(gha, s.refGhaDeg)) * 60, tutor::kAlmanacBandMin)
        << s.name;
    EXPECT_LE(std::fabs(dec - s.refDecDeg) * 60, tutor::kAlmanacBandMin) << s.name;
    if (std::string(s.body) == "Sun") {
      // The Sun's v left out, as a printed almanac's hourly GHA allows.
      Rows noV;
      for (const auto& row : right) {
        if (row.first == RowName::v || row.first == RowName::vCorrection) continue;
        noV.push_back(row);
        if (row.first == RowName::gha)
          noV.back().second =
              dm(normalizedDeg(numberOf(RowName::ghaHour, *find(right, RowName::ghaHour)) +
                               numberOf(RowName::increment, *find(right, RowName::increment))));
      }
      const auto without = tutor::markWorking(tutor::readWorking(b.givens + textOf(noV)), lookup());
      ASSERT_TRUE(without);
      EXPECT_EQ(without->rulesBroken, 0);
    }
    // The intercept is the ship's few miles off the AP.
    EXPECT_LT(marked->interceptNm, 12.0) << s.name << "\n" << b.givens << textOf(right);
  }
}

// The rows worked by hand for the Sun of 1975-06-30 12:34:56 UT from the
// daily page (GHA 12h 358 56.0, Dec N 23 11.7 d -0.1... as the page prints
// them) and the artificial horizon's published example.
TEST(CheckFromTheAlmanac, HandWorkedRows) {
  const Rows sun = rightRows(givensOf(kSights[0]).givens);
  EXPECT_EQ(*find(sun, RowName::ut), "12:34:56");
  // 34m 56s at 15° an hour: 8° 44.0'.
  EXPECT_EQ(*find(sun, RowName::increment), "8 44.0");
  const Rows moon = rightRows(givensOf(kSights[1]).givens);
  EXPECT_EQ(*find(moon, RowName::ut), "12:34:56");  // ZT 07:34:56 + ZD 5
  // 34m 56s at the Moon's 14°19' an hour: 8° 20.1'.
  EXPECT_EQ(*find(moon, RowName::increment), "8 20.1");
  const Rows jupiter = rightRows(givensOf(kSights[2]).givens);
  EXPECT_EQ(*find(jupiter, RowName::ut), "12:34:56");  // 12:38:06 less 3m10s fast
  const Rows sirius = rightRows(givensOf(kSights[3]).givens);
  EXPECT_EQ(*find(sirius, RowName::ut), "12:34:56");  // ZT 21:34:56, ZD -9
  // At Aries' 15°02.46' an hour: 8° 45.4'.
  EXPECT_EQ(*find(sirius, RowName::increment), "8 45.4");
  // No dip with an artificial horizon.
  EXPECT_EQ(*find(sirius, RowName::dip), "0.0");
}

// The artificial horizon's published example (Hs 85°16.8', IC -0.4': Ha
// 85°16.4', halved 42°38.2') with the Sun's lower limb on 2026-06-22, its
// main correction worked by hand: refraction 0.0167° / tan(42.64° + 7.32 /
// 46.96) = 1.08', parallax 0.15' cos 42.6° = 0.11', SD 15.7' (the page's):
// +14.8', Ho 42°53.0'. A watch on zone time: W 10:46:21 4m04s fast, ZD -1.
TEST(CheckFromTheAlmanac, TheArtificialHorizonsExampleWorkedByHand) {
  const std::string givens =
      "Date 2026-06-22\nWatch 10:46:21\nWE 4m04s fast\nZD -1\nBody Sun\nLimb lower\n"
      "DR Lat 40 03.0 N\nDR Lon 35 08.0 W\nHs 85 16.8\nIE 0.4 on\nHorizon artificial\n";
  const auto marked = tutor::markWorking(
      tutor::readWorking(givens + "UT 09:42:17\nIC -0.4\nDip 0.0\nHa 85 16.4\nHalved 42 38.2\n"
                                  "Main +14.8\nHo 42 53.0\n"),
      lookup());
  ASSERT_TRUE(marked) << marked.reason();
  EXPECT_EQ(marked->rulesBroken, 0);
  for (const auto& row : marked->rows)
    EXPECT_EQ(row.mark, Mark::right) << tutor::rowLabel(row.name) << ": " << row.rule;
  ASSERT_EQ(marked->rows.size(), 7u);
  // A sextant angle below the horizon's -1° is said to be past correcting.
  std::string low = givens;
  low.replace(low.find("Hs 85 16.8"), 10, "Hs -3 00.0");
  const auto below = tutor::markWorking(tutor::readWorking(low), lookup());
  ASSERT_TRUE(below);
  EXPECT_TRUE(std::any_of(below->notes.begin(), below->notes.end(), [](const std::string& n) {
    return n.find("below -1") != std::string::npos;
  }));
  // The watch's zone taken the wrong way: UT off by twice the ZD.
  const auto zone = tutor::markWorking(tutor::readWorking(givens + "UT 11:42:17\n"), lookup());
  ASSERT_TRUE(zone);
  EXPECT_EQ(zone->rows.at(0).kind, ErrorKind::timeWrongWay) << zone->rows.at(0).rule;
}

// At 00h UT the hour before is the day before's 23h: taken for the hour's
// row, it is the hour row one hour out.
TEST(CheckFromTheAlmanac, TheHourBeforeMidnightIsTheDayBefores) {
  const double at = almanac::utcSecondsOf({1975, 7, 1, 0, 20, 0.0});
  const auto f = lookup()("Sun", at);
  ASSERT_TRUE(f);
  ASSERT_TRUE(f->hours[0].given);
  const auto before = lookup()("Sun", at - 1200 - 3600);
  ASSERT_TRUE(before);
  EXPECT_NEAR(f->hours[0].ghaDeg, before->exactGhaDeg, 1e-9);
  const std::string givens =
      "Date 1975-07-01\nTime 00:20:00\nBody Sun\nDR Lat 40 00.0 N\nDR Lon 20 00.0 E\n"
      "Ho 30 00.0\n";
  const auto marked = tutor::markWorking(
      tutor::readWorking(givens + "GHA hour " + dm(f->hours[0].ghaDeg) + "\n"), lookup());
  ASSERT_TRUE(marked) << marked.reason();
  ASSERT_EQ(marked->rows.size(), 1u);
  EXPECT_EQ(marked->rows[0].kind, ErrorKind::hourRow) << marked->rows[0].rule;
}

// The README shows the watch's error added checked, as the program prints
// it; the working from the sextant it comes from is right.
TEST(CheckFromTheAlmanac, TheReadmeExampleIsWhatTheProgramPrints) {
  auto fileText = [](const std::string& relative) {
    std::ifstream in(std::string(TABRELIX_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  const CommandOutcome slip =
      workCheck({{}, "working-watch-slip.txt", {}}, fileText("doc/examples/working-watch-slip.txt"),
                &theAlmanac());
  ASSERT_EQ(slip.status, 0) << slip.err;
  ASSERT_TRUE(slip.thenRun);
  EXPECT_EQ(slip.thenRun(), 1);
  const std::string readme = fileText("README.md");
  const std::string opening = "    $ tabrelix check doc/examples/working-watch-slip.txt\n";
  const std::size_t start = readme.find(opening);
  ASSERT_NE(start, std::string::npos) << "the README's example of a working from the sextant";
  std::string shown;
  std::istringstream lines(readme.substr(start + opening.size()));
  for (std::string line; std::getline(lines, line) && (line.empty() || line.starts_with("    "));)
    shown += (line.empty() ? "" : line.substr(4)) + "\n";
  while (shown.ends_with("\n\n")) shown.pop_back();
  EXPECT_EQ(shown, slip.out);
  const CommandOutcome right =
      workCheck({{}, "working-from-sextant.txt", {}},
                fileText("doc/examples/working-from-sextant.txt"), &theAlmanac());
  EXPECT_EQ(right.status, 0) << right.err;
  EXPECT_FALSE(right.thenRun);
  EXPECT_NE(right.out.find("No fault"), std::string::npos);
}

struct Slip {
  ErrorKind kind;
  RowName row;
  std::function<std::optional<std::string>(const Sight&, const Built&, const Rows&)> mutate;
  std::vector<RowName> leftOut{};  // rows before the slip the student did not write
};

// The main correction the other limb takes at the same Ha.
std::optional<double> otherLimbMain(const Sight& s, const Built& b, const Rows& r) {
  const std::string limb = s.limb;
  if (limb.empty()) return std::nullopt;
  ship::CorrectionInputs in;
  in.hsDeg = numberOf(RowName::ha, *find(r, RowName::ha));
  in.sextant.limb = limb == "lower" ? ship::Limb::upper : ship::Limb::lower;
  in.semiDiameterDeg = b.figures.exactSdArcmin / 60;
  in.horizontalParallaxDeg = b.figures.exactHpArcmin / 60;
  in.augmentSemiDiameter = std::string(s.body) == "Moon";
  return (ship::correctAltitude(in).hoDeg - in.hsDeg) * 60;
}

std::optional<std::string> negated(const Rows& r, RowName name) {
  const std::string* v = find(r, name);
  if (!v || std::fabs(numberOf(name, *v)) < 0.15) return std::nullopt;
  return tenths(-numberOf(name, *v));
}

const Slip kSlips[] = {
    {ErrorKind::timeWrongWay, RowName::ut,
     [](const Sight& s, const Built&, const Rows&) -> std::optional<std::string> {
       // ZT - ZD, or the watch's error added.
       const std::string t = s.timeAs;
       if (t.starts_with("ZT 07")) return "02:34:56";
       if (t.starts_with("ZT 21")) return "06:34:56";  // a day round the clock
       if (t.starts_with("Watch")) return "12:41:16";
       return std::nullopt;
     }},
    {ErrorKind::hourRow, RowName::ghaHour,
     [](const Sight&, const Built& b, const Rows&) -> std::optional<std::string> {
       return dm(b.figures.hours[2].ghaDeg);
     }},
    {ErrorKind::hourRow, RowName::decHour,
     [](const Sight& s, const Built& b, const Rows&) -> std::optional<std::string> {
       if (std::string(s.body) == "Sirius") return std::nullopt;
       const double next = b.figures.hours[2].decDeg;
       if (std::fabs(next - b.figures.hours[1].decDeg) * 60 < 0.45) return std::nullopt;
       return dm(std::fabs(next)) + (next < 0 ? " S" : " N");
     }},
    {ErrorKind::incrementWrong, RowName::increment,
     [](const Sight& s, const Built&, const Rows&) -> std::optional<std::string> {
       // The Sun and planets' column for the Moon and Aries, Aries' for the others.
       const std::string body = s.body;
       return body == "Moon" || body == "Sirius" ? "8 44.0" : "8 45.4";
     }},
    {ErrorKind::vdSign, RowName::vCorrection,
     [](const Sight&, const Built&, const Rows& r) { return negated(r, RowName::vCorrection); }},
    {ErrorKind::vdSign, RowName::d,
     [](const Sight&, const Built&, const Rows& r) { return negated(r, RowName::d); }},
    {ErrorKind::vdSign, RowName::dCorrection,
     [](const Sight&, const Built&, const Rows& r) { return negated(r, RowName::dCorrection); }},
    {ErrorKind::shaAries, RowName::gha,
     [](const Sight&, const Built&, const Rows& r) -> std::optional<std::string> {
       if (!find(r, RowName::sha)) return std::nullopt;
       return dm(normalizedDeg(numberOf(RowName::ghaAries, *find(r, RowName::ghaAries)) -
                               numberOf(RowName::sha, *find(r, RowName::sha))));
     }},
    {ErrorKind::shaAries, RowName::gha,
     [](const Sight&, const Built&, const Rows& r) -> std::optional<std::string> {
       // SHA left out: GHA Aries taken for the star's.
       if (!find(r, RowName::sha)) return std::nullopt;
       return *find(r, RowName::ghaAries);
     }},
    {ErrorKind::icAsIe, RowName::indexCorrection,
     [](const Sight& s, const Built&, const Rows&) -> std::optional<std::string> {
       return tenths(s.ieMin);
     }},
    {ErrorKind::dipRule, RowName::dip,
     [](const Sight&, const Built&, const Rows& r) { return negated(r, RowName::dip); }},
    {ErrorKind::dipRule, RowName::ha,
     [](const Sight& s, const Built& b, const Rows& r) -> std::optional<std::string> {
       // The dip missed: Hs with the index correction alone.
       if (s.eyeM == 0) return std::nullopt;
       const double hs = tutor::readWorking(b.givens).find(RowName::hs)->value.number;
       return dm(hs + numberOf(RowName::indexCorrection, *find(r, RowName::indexCorrection)) / 60);
     }},
    {ErrorKind::wrongLimb, RowName::mainCorrection,
     [](const Sight& s, const Built& b, const Rows& r) -> std::optional<std::string> {
       const auto main = otherLimbMain(s, b, r);
       if (!main) return std::nullopt;
       return tenths(*main);
     }},
    {ErrorKind::wrongLimb,
     RowName::ho,
     [](const Sight& s, const Built& b, const Rows& r) -> std::optional<std::string> {
       const auto main = otherLimbMain(s, b, r);
       if (!main) return std::nullopt;
       return dm(numberOf(RowName::ha, *find(r, RowName::ha)) + *main / 60);
     },
     {RowName::mainCorrection}},
    {ErrorKind::mainCorrection, RowName::mainCorrection,
     [](const Sight&, const Built&, const Rows& r) -> std::optional<std::string> {
       return tenths(numberOf(RowName::mainCorrection, *find(r, RowName::mainCorrection)) + 1.0);
     }},
};

// One slip of each kind in each sight it can be made in: that row alone is
// wrong, with that kind; the rows before it right; the rows after it, worked
// on from the slip (the reduction's too, after a wrong GHA, Dec or Ho), not
// wrong.
TEST(CheckFromTheAlmanac, EachSlipIsNamedAndCarriedForward) {
  int cases = 0;
  for (const Slip& slip : kSlips) {
    for (const Sight& s : kSights) {
      const Built b = givensOf(s);
      const Rows right = rightRows(b.givens);
      if (!find(right, slip.row)) continue;
      const auto mutated = slip.mutate(s, b, right);
      if (!mutated) continue;
      Rows written;
      for (const auto& row : right) {
        if (row.first == slip.row) {
          written.emplace_back(row.first, *mutated);
          break;
        }
        if (std::find(slip.leftOut.begin(), slip.leftOut.end(), row.first) == slip.leftOut.end())
          written.push_back(row);
      }
      Rows carried = rightRows(b.givens + textOf(written));
      std::erase_if(carried, [&](const auto& row) {
        return std::find(slip.leftOut.begin(), slip.leftOut.end(), row.first) != slip.leftOut.end();
      });
      const auto marked =
          tutor::markWorking(tutor::readWorking(b.givens + textOf(carried)), lookup());
      ASSERT_TRUE(marked) << marked.reason();
      const std::string where = std::string(s.name) + ", " +
                                std::string(tutor::errorKindText(slip.kind)) + " in " +
                                std::string(tutor::rowLabel(slip.row)) + " " + *mutated;
      ++cases;
      EXPECT_EQ(marked->rulesBroken, 1) << where;
      bool after = false, followed = false;
      for (const auto& row : marked->rows) {
        if (row.name == slip.row) {
          EXPECT_EQ(row.mark, Mark::wrong) << where;
          EXPECT_EQ(row.kind, slip.kind) << where << ": " << row.rule;
          EXPECT_FALSE(row.rule.empty());
          after = true;
        } else if (after) {
          EXPECT_NE(row.mark, Mark::wrong) << where << ": " << tutor::rowLabel(row.name) << " "
                                           << row.written << " " << row.rule;
          followed = followed || row.mark == Mark::rightFromOwnRows;
        } else {
          EXPECT_EQ(row.mark, Mark::right)
              << where << ": " << tutor::rowLabel(row.name) << " " << row.rule;
        }
      }
      EXPECT_TRUE(followed) << where << ": no row after it follows from it";
    }
  }
  EXPECT_GE(cases, 30);
}

// A full working from the sextant checked as a process takes the time a
// student waits for: under 10 ms, the almanac's day worked included.
TEST(CheckFromTheAlmanac, AFullWorkingFromTheAlmanacIsCheckedUnderTenMilliseconds) {
  const Built b = givensOf(kSights[1]);
  const std::string text = b.givens + textOf(rightRows(b.givens));
  const auto start = std::chrono::steady_clock::now();
  constexpr int runs = 10;
  for (int i = 0; i < runs; ++i) {
    const CommandOutcome out = workCheck({{}, "w.txt", {}}, text, &theAlmanac());
    ASSERT_EQ(out.status, 0) << out.err;
  }
  const auto each = (std::chrono::steady_clock::now() - start) / runs;
  const double ms = std::chrono::duration<double, std::milli>(each).count();
  EXPECT_LT(ms, 10.0);
}

}  // namespace
}  // namespace tabrelix::cli::check
