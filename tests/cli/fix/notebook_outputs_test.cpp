// Text, CSV and JSON say for every line where its almanac figures, its time
// and its AP came from; a hand figure far from the almanac is warned of in
// each, with both figures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <variant>

#include "cli/fix/fix_command.h"
#include "cli/fix/plotting_sheet.h"
#include "draw/drawing.h"

namespace tabrelix::cli::fix {
namespace {

// Two stars that stand still in the sky, seen from about 30 N 40 W.
tabrelix::fix::BodyLookupResult stillStars(std::string_view body, double) {
  tabrelix::fix::BodyFigures f;
  f.name = std::string(body);
  if (body == "Alpha") {
    f.ghaDeg = 10.0;
    f.decDeg = 20.0;
  } else if (body == "Beta") {
    f.ghaDeg = 70.0;
    f.decDeg = -5.0;
  } else if (body == "Gamma") {
    f.ghaDeg = 200.0;
    f.decDeg = 70.0;
  } else {
    return {Failure{"not a body"}, true};
  }
  return {f, {}};
}

// The exact altitude of a still star from 30°N 40°W, as Ho.
std::string hoFrom30N40W(double ghaDeg, double decDeg) {
  constexpr double r = std::numbers::pi / 180;
  const double lat = 30 * r, dec = decDeg * r, lha = (ghaDeg - 40) * r;
  const double ho =
      std::asin(std::sin(lat) * std::sin(dec) + std::cos(lat) * std::cos(dec) * std::cos(lha)) / r;
  char text[32];
  std::snprintf(text, sizeof text, "%.10f", ho);
  return text;
}

// One line of each kind: UTC and the built-in almanac; zone time with a
// chosen AP; a watch with its GHA written by hand 1°10' off the almanac's.
const std::string logText =
    "dr_lat,30 10.0 N\ndr_lon,40 10.0 W\neye_m,2\nzone,+3\nwatch_error,1m30s slow\n"
    "body,time_utc,time_zt,time_watch,ho,gha,ap_lat,ap_lon\n"
    "Alpha,2026-06-21 20:00,,," +
    hoFrom30N40W(10, 20) +
    ",,,\n"
    "Beta,,2026-06-21 17:00,," +
    hoFrom30N40W(70, -5) +
    ",,30 N,40 00.0 W\n"
    "Gamma,,,2026-06-21 19:58:30," +
    hoFrom30N40W(200, 70) + ",201 10.0,,\n";

CommandOutcome run(const char* format) {
  std::vector<std::string_view> args = {format, "log.csv"};
  const auto options = readFixOptions(args);
  EXPECT_TRUE(options) << options.reason();
  return workSightLog(*options, logText, stillStars);
}

TEST(NotebookOutputs, EveryLineSaysWhereItCameFrom) {
  const CommandOutcome text = run("--format=text");
  ASSERT_EQ(text.status, 0) << text.err;
  for (const char* shown : {
           "Where each line came from",
           "   7  Alpha       UTC        built-in almanac                    the fix",
           "   8  Beta        zone time  built-in almanac                    the log",
           "   9  Gamma       watch      hand (GHA), built-in almanac (Dec)  the fix",
           "ZT 2026-06-21 17:00:00 + ZD +3 = 2026-06-21 20:00:00 UTC",
           "watch 2026-06-21 19:58:30, 1m30s slow = 2026-06-21 20:00:00 UTC",
           "Warning: line 9 (Gamma): the GHA written by hand, 201°10.0', is 1°10.0'",
           "built-in almanac's 200°00.0'",
       })
    EXPECT_NE(text.out.find(shown), std::string::npos) << shown << "\n" << text.out.substr(0, 3000);

  const CommandOutcome csv = run("--format=csv");
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_NE(csv.err.find("Warning: line 9 (Gamma)"), std::string::npos) << csv.err;
  for (const char* column : {"time_from", "time_logged", "gha_from", "ap_from", "ho_from",
                             "almanac_gha_deg", "hand_figure_warning"})
    EXPECT_NE(csv.out.find(column), std::string::npos) << column;
  EXPECT_NE(csv.out.find(",zoneTime,2026-06-21T17:00:00,3,"), std::string::npos) << csv.out;

  const CommandOutcome json = run("--format=json");
  ASSERT_EQ(json.status, 0) << json.err;
  for (const char* member : {"\"timeFrom\":\"watch\"", "\"watchErrorS\":-90",
                             "\"ghaFrom\":\"hand\"", "\"apFrom\":\"log\"", "\"almanacGhaDeg\":200",
                             "\"timeFrom\":\"utc\"", "\"hoFrom\":\"log\"", "\"hsDeg\":null"})
    EXPECT_NE(json.out.find(member), std::string::npos) << member;
}

// Corrections alone print the corrections and the sources, no fix.
TEST(NotebookOutputs, CorrectionsAloneHaveNoFix) {
  std::vector<std::string_view> args = {"--corrections", "log.csv"};
  const auto options = readFixOptions(args);
  ASSERT_TRUE(options);
  const CommandOutcome out = workSightLog(*options, logText, stillStars);
  ASSERT_EQ(out.status, 0) << out.err;
  EXPECT_NE(out.out.find("Corrections alone (--corrections)"), std::string::npos) << out.out;
  EXPECT_EQ(out.out.find("Fix at"), std::string::npos) << out.out;
  EXPECT_EQ(out.out.find("Lines of position"), std::string::npos) << out.out;
}

// A run of five sights of one star, one of them 4' off: the summary shows
// each sight's departure and the average, CSV and JSON each sight of the run
// beside the one line it gives.
TEST(NotebookOutputs, ARunOfSightsIsShownSightBySight) {
  std::string log =
      "dr_lat,30 00.0 N\ndr_lon,40 00.0 W\neye_m,2\nbody,time_utc,ho\n"
      "Beta,2026-06-21 20:10," +
      hoFrom30N40W(70, -5) +
      "\n"
      "Gamma,2026-06-21 20:10," +
      hoFrom30N40W(200, 70) + "\n";
  const double offMin[5] = {0.2, -0.1, 4.0, 0.0, -0.1};
  for (int k = 0; k < 5; ++k)
    log += "Alpha,2026-06-21 20:0" + std::to_string(k) + "," +
           std::to_string(std::stod(hoFrom30N40W(10, 20)) + offMin[k] / 60.0) + "\n";
  const auto work = [&](const char* format) {
    std::vector<std::string_view> args = {format, "log.csv"};
    return workSightLog(*readFixOptions(args), log, stillStars);
  };
  const CommandOutcome text = work("--format=text");
  ASSERT_EQ(text.status, 0) << text.err;
  for (const char* shown :
       {"Run of 5 sights of Alpha: the altitude changes 0.0' a minute", "   9  20:02:00",
        "far off: left out", "  averaged: 4 of 5 sights at 20:02:00 UTC"})
    EXPECT_NE(text.out.find(shown), std::string::npos) << shown << "\n" << text.out.substr(0, 3000);
  const CommandOutcome json = work("--format=json");
  ASSERT_EQ(json.status, 0) << json.err;
  for (const char* member :
       {"\"runSights\":5", "\"runSightsKept\":4", "\"farFromRun\":true", "\"runLine\":7"})
    EXPECT_NE(json.out.find(member), std::string::npos) << member;
  const CommandOutcome csv = work("--format=csv");
  EXPECT_NE(csv.out.find("departure_arcmin"), std::string::npos);
  // The plotting sheet's side table lists the run, its sight left out marked.
  std::vector<std::string_view> args = {"log.csv"};
  const FixRun run =
      fixFromLog(*readFixOptions(args), tabrelix::fix::readSightLog(log), stillStars);
  std::string sideTable;
  const draw::Drawing sheet = plottingSheet(run);
  for (const auto& shape : sheet.pages.front().shapes)
    if (const auto* t = std::get_if<draw::Text>(&shape)) sideTable += t->utf8 + "\n";
  EXPECT_NE(sideTable.find("Run Alpha: 4 of 5 averaged"), std::string::npos) << sideTable;
  EXPECT_NE(sideTable.find("20:02:00  +4.0' left out"), std::string::npos) << sideTable;
}

// CSV and JSON give the sights in the order of the log's lines: a sight
// refused in the middle of a run came last in JSON's sights, after the
// run's members and every other sight. A run's averaged sight stands just
// before its members.
TEST(NotebookOutputs, SightsAreGivenInTheOrderOfTheirLines) {
  std::string log = "dr_lat,30 00.0 N\ndr_lon,40 00.0 W\neye_m,2\nbody,time_utc,ho,hs\n";
  for (int k = 0; k < 4; ++k) {
    log += "Alpha,2026-06-21 20:0" + std::to_string(k) + "," + hoFrom30N40W(10, 20) + ",\n";
    if (k == 1) log += "Beta,2026-06-21 20:01:30,,-3\n";  // line 7: below the horizon, refused
  }
  log += "Beta,2026-06-21 20:10," + hoFrom30N40W(70, -5) + ",\nGamma,2026-06-21 20:10," +
         hoFrom30N40W(200, 70) + ",\n";
  for (const char* format : {"--format=json", "--format=csv"}) {
    std::vector<std::string_view> args = {format, "log.csv"};
    const CommandOutcome out = workSightLog(*readFixOptions(args), log, stillStars);
    ASSERT_EQ(out.status, 0) << out.err;
    std::string lines;
    const bool json = format[9] == 'j';
    const std::string key = json ? "\"line\":" : "\nsight,";
    for (std::size_t at = out.out.find(key); at != std::string::npos;
         at = out.out.find(key, at + 1))
      lines +=
          out.out.substr(at + key.size(), out.out.find(',', at + key.size()) - at - key.size()) +
          " ";
    // The run's average (line 5), its members 5 and 6, the refused 7, the members 8 and 9.
    EXPECT_EQ(lines, "5 5 6 7 8 9 10 11 ") << format << "\n" << out.out;
  }
}

}  // namespace
}  // namespace tabrelix::cli::fix
