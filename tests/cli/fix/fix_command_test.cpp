// The fix command from the log text to its outputs, with a fixed almanac of
// three made-up stars (so the figures do not hang on the ephemeris): the
// faults of a log, the sights left out, the cases without a fix, and what
// each output holds.
#include "cli/fix/fix_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cells/log_values.h"
#include "ship/altitude_corrections.h"

namespace tabrelix::cli::fix {
namespace {

// Three stars whose GHA and declination never change, seen from about
// 30 N 40 W: one to the east, one to the south-west, one to the north.
tabrelix::fix::BodyLookupResult fixedStars(std::string_view body, double) {
  struct Star {
    const char* name;
    double gha, dec;
  };
  for (const Star& s :
       {Star{"Alpha", 10.0, 20.0}, Star{"Beta", 70.0, -5.0}, Star{"Gamma", 200.0, 70.0}}) {
    if (body == s.name) {
      tabrelix::fix::BodyFigures f;
      f.name = s.name;
      f.ghaDeg = s.gha;
      f.decDeg = s.dec;
      return {f, {}};
    }
  }
  if (body == "Sun") {  // a Sun that stands still to the south-east, 16' across its radius
    tabrelix::fix::BodyFigures f;
    f.name = "Sun";
    f.ghaDeg = 20.0;
    f.decDeg = 0.0;
    f.hasLimbs = true;
    f.semiDiameterDeg = 16.0 / 60;
    return {f, {}};
  }
  return {Failure{"'" + std::string(body) + "' is not a body of the almanac, expected a star"},
          true};
}

const std::string settings = "dr_lat,30 00.0 N\ndr_lon,40 00.0 W\neye_m,2\nbody,time_utc,hs,limb\n";

CommandOutcome work(const std::string& body, std::vector<std::string_view> args = {}) {
  args.push_back("log.csv");
  const Result<FixOptions> parsed = readFixOptions(args);
  EXPECT_TRUE(parsed) << parsed.reason();
  return workSightLog(*parsed, settings + body, fixedStars);
}

TEST(FixCommand, BadArgumentsAreRefused) {
  struct Case {
    std::vector<std::string_view> args;
    const char* fault;
  };
  for (const Case& c : {
           Case{{}, "missing sight log"},
           Case{{"a.csv", "b.csv"}, "more than one sight log"},
           Case{{"--format=xml", "a.csv"}, "--format 'xml'"},
           Case{{"--forms", "--format=csv", "a.csv"}, "--forms prints the work forms as text"},
           Case{{"--plot=sheet.jpg", "a.csv"}, "invalid --plot 'sheet.jpg'"},
           Case{{"--at=noon", "a.csv"}, "invalid --at 'noon'"},
           Case{{"--interpolation=maybe", "a.csv"}, "expected on or off"},
           Case{{"--sigma=0", "a.csv"}, "invalid --sigma '0'"},
           Case{{"--dut1=2", "a.csv"}, "invalid --dut1 '2'"},
           Case{{"--colour", "a.csv"}, "unrecognized option '--colour'"},
       }) {
    const Result<FixOptions> parsed = readFixOptions(c.args);
    EXPECT_FALSE(parsed);
    EXPECT_NE(parsed.reason().find(c.fault), std::string::npos) << parsed.reason();
  }
  EXPECT_EQ(readFixOptions(std::vector<std::string_view>{"-"})->logPath, "-");
}

// A faulty log: every fault on standard error, status 65, nothing else.
TEST(FixCommand, FaultyLogWritesNothing) {
  const CommandOutcome t = work("Alpha,2026-01-01 10:00,91,\nBeta,2026-01-01 10:00,30,side\n",
                                {"--plot=sheet.svg", "--gpx=fix.gpx"});
  EXPECT_EQ(t.status, 65);
  EXPECT_EQ(t.err,
            "log.csv:5: hs: '91' is out of range, expected a sextant altitude from -5° to 90°\n"
            "log.csv:6: limb: 'side' is not a limb, expected lower, upper or centre\n");
  EXPECT_EQ(t.out, "");
  EXPECT_TRUE(t.files.empty());
}

// One run tells every fault of the log: the cells', the bodies the almanac
// does not know (on a sound row or beside another fault), a sight that
// could not be reduced; in line order.
TEST(FixCommand, UnknownBodiesAreReportedWithTheOtherFaults) {
  const CommandOutcome t = work(
      "Alpha,2026-01-01 10:00,35,\nGama,2026-01-01 10:00,30,\n"
      "Betta,noon,40,\nGamma,2026-01-01 10:00,30,lower\nBeta,2026-01-01 10:00,91,\n");
  EXPECT_EQ(t.status, 65);
  EXPECT_EQ(
      t.err,
      "log.csv:6: body: 'Gama' is not a body of the almanac, expected a star\n"
      "log.csv:7: time_utc: " +
          tabrelix::cells::readUtcTime("noon").reason() +
          "\n"
          "log.csv:7: body: 'Betta' is not a body of the almanac, expected a star\n"
          "log.csv:8: limb: a limb is given for Gamma, which shows no disc to the sextant, "
          "expected the limb "
          "left empty or centre\n"
          "log.csv:9: hs: '91' is out of range, expected a sextant altitude from -5° to 90°\n")
      << t.err;
  EXPECT_EQ(t.out, "");
}

// A body the almanac does not know and a star given a limb are reported by
// line and left out; the others still make the fix. With none left: 65.
TEST(FixCommand, SightsThatCannotBeReducedAreLeftOut) {
  const CommandOutcome t = work(
      "Alpha,2026-01-01 10:00,35,\nBeta,2026-01-01 10:00,40,\nGama,2026-01-01 10:00,30,\n"
      "Gamma,2026-01-01 10:00,30,lower\nGamma,2026-01-01 10:00,21,\n");
  EXPECT_EQ(t.status, 0);
  EXPECT_NE(t.err.find("log.csv:7: body: 'Gama' is not a body of the almanac"), std::string::npos)
      << t.err;
  EXPECT_NE(t.err.find("log.csv:8: limb: a limb is given for Gamma"), std::string::npos) << t.err;
  EXPECT_NE(t.out.find("Not used: line 7 (Gama)"), std::string::npos);
  EXPECT_NE(t.out.find("Fix at 10:00:00 UTC 2026-01-01"), std::string::npos) << t.out;
  EXPECT_NE(t.out.find("3 lines"), std::string::npos);

  const CommandOutcome none = work("Gama,2026-01-01 10:00,30,\nAlpha,2026-01-01 10:00,-4,\n");
  EXPECT_EQ(none.status, 65);
  // Each refusal is filed under its cell and says what it needs; no line
  // after them repeats a reason that may not be theirs.
  EXPECT_EQ(none.err,
            "log.csv:5: body: 'Gama' is not a body of the almanac, expected a star\n"
            "log.csv:6: hs: the apparent altitude is below -1° after index error and dip, "
            "expected a body above the horizon\n");
  EXPECT_EQ(none.out, "");
}

// A Sun or Moon sight is taken by its lower or upper limb: one logged with
// the limb left empty is refused (taken as the centre it would be 16' out),
// while "centre" written out is the navigator's own choice.
TEST(FixCommand, TheSunWithoutItsLimbIsRefused) {
  const CommandOutcome t = work(
      "Sun,2026-01-01 10:00,35,\nSun,2026-01-01 10:00,35,centre\n"
      "Sun,2026-01-01 10:00,35,lower\n");
  EXPECT_EQ(t.status, 0) << t.err;
  EXPECT_NE(t.err.find("log.csv:5: limb: no limb is given for the Sun, expected lower or upper"),
            std::string::npos)
      << t.err;
  EXPECT_EQ(t.err.find("log.csv:6:"), std::string::npos) << t.err;
  EXPECT_EQ(t.err.find("log.csv:7:"), std::string::npos) << t.err;
  EXPECT_NE(t.out.find("Not used: line 5 (Sun)"), std::string::npos) << t.out;
}

// CSV and JSON carry a sight's time in ISO 8601 with Z to the whole second,
// rounded once and carried into the minute, the form jq's and Python's date
// readers take as it is; the fix is worked from the time in full.
TEST(FixCommand, CsvAndJsonWriteTimesToTheSecond) {
  const std::string sights =
      "Alpha,2026-01-01 10:00:05.25,35,\nBeta,2026-01-01 10:00,40,\nGamma,2026-01-01 "
      "10:00:59.5,21,\n";
  const CommandOutcome csv = work(sights, {"--format=csv"});
  EXPECT_NE(csv.out.find(",Alpha,2026-01-01T10:00:05Z,"), std::string::npos) << csv.out;
  EXPECT_NE(csv.out.find(",Beta,2026-01-01T10:00:00Z,"), std::string::npos) << csv.out;
  EXPECT_NE(csv.out.find(",Gamma,2026-01-01T10:01:00Z,"), std::string::npos) << csv.out;
  const CommandOutcome json = work(sights, {"--format=json"});
  EXPECT_NE(json.out.find("\"timeUtc\":\"2026-01-01T10:00:05Z\""), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"timeLogged\":\"2026-01-01T10:01:00Z\""), std::string::npos)
      << json.out;
  EXPECT_EQ(json.out.find("05.25"), std::string::npos) << json.out;
}

// One sight, and two lines that do not cross: said plainly, status 0.
TEST(FixCommand, NoFixIsSaidPlainly) {
  const CommandOutcome one = work("Alpha,2026-01-01 10:00,35,\n");
  EXPECT_EQ(one.status, 0);
  EXPECT_NE(one.out.find("No fix: one sight gives a line of position only."), std::string::npos)
      << one.out;
  EXPECT_NE(one.out.find("the point of the line nearest the DR"), std::string::npos);
  EXPECT_EQ(one.out.find("the AP run to"), std::string::npos);
  // A line taken earlier on a moving ship: its AP is run up to the common time.
  const CommandOutcome run = work("Alpha,2026-01-01 10:00,35,\n", {"--at=2026-01-01 12:00"});
  EXPECT_EQ(run.out.find("the AP run to"), std::string::npos);  // the ship lies still (no speed)
  const Result<FixOptions> at =
      readFixOptions(std::vector<std::string_view>{"--at=2026-01-01 12:00", "log.csv"});
  const CommandOutcome moving = workSightLog(
      *at, "speed_kn,6\ncourse_deg,90\n" + settings + "Alpha,2026-01-01 10:00,35,\n", fixedStars);
  EXPECT_NE(moving.out.find("the AP run to 12:00:00 UTC 2026-01-01"), std::string::npos)
      << moving.out;
  const CommandOutcome parallel =
      work("Alpha,2026-01-01 10:00,35,\nAlpha,2026-01-01 10:05,35 10,\n");
  EXPECT_NE(parallel.out.find("No fix: the lines of position are parallel"), std::string::npos)
      << parallel.out;
  EXPECT_NE(
      work("Alpha,2026-01-01 10:00,35,\n", {"--format=json"}).out.find("\"outcome\":\"lineOnly\""),
      std::string::npos);
  // A fix time a year after the sights (a mistyped --at): said to be far
  // from them, not that the position kept moving.
  const std::string sights =
      "Alpha,2026-01-01 10:00,35,\nBeta,2026-01-01 10:00,40,\nGamma,2026-01-01 10:00,21,\n";
  const auto far = work(sights, {"--at=2027-01-01 10:00"});
  EXPECT_EQ(far.status, 0);
  EXPECT_NE(far.out.find("No fix: the time of the fix, 2027-01-01 10:00:00 UTC, is 365 days from "
                         "the\n  nearest sight (2026-01-01 10:00:00 UTC)"),
            std::string::npos)
      << far.out;
  EXPECT_EQ(far.out.find("kept moving"), std::string::npos) << far.out;
  EXPECT_NE(work(sights, {"--at=2027-01-01 10:00", "--format=json"})
                .out.find("\"outcome\":\"fixTimeFarFromSights\""),
            std::string::npos);
  EXPECT_EQ(work(sights, {"--at=2026-01-02 09:00"}).out.find("No fix"), std::string::npos);
}

// The same figures in full as CSV and JSON, the plot in each format, the GPX.
TEST(FixCommand, Outputs) {
  const std::string sights =
      "Alpha,2026-01-01 10:00,35,\nBeta,2026-01-01 10:00,40,\nGamma,2026-01-01 10:00,21,\n";
  const CommandOutcome csv = work(sights, {"--format=csv"});
  EXPECT_EQ(csv.out.rfind("record,line,body,time_utc,used,", 0), 0u);
  std::size_t rows = 0, commasFirst = 0;
  for (std::size_t at = 0, n = 0; (at = csv.out.find('\n', n)) != std::string::npos;
       n = at + 1, ++rows) {
    const std::string row = csv.out.substr(n, at - n);
    const auto commas = static_cast<std::size_t>(std::count(row.begin(), row.end(), ','));
    if (rows == 0) commasFirst = commas;
    EXPECT_EQ(commas, commasFirst) << row;
  }
  EXPECT_EQ(rows, 7u);  // header, the log, the DR, three sights, the fix
  EXPECT_NE(csv.out.find("\nfix,,,2026-01-01T10:00:00Z,"), std::string::npos);

  const CommandOutcome json = work(sights, {"--format=json"});
  for (const char* key : {"\"sights\":[", "\"hcDeg\":", "\"znDeg\":", "\"interceptNm\":",
                          "\"ellipse95\":", "\"outcome\":\"fix\"", "\"residualNm\":"})
    EXPECT_NE(json.out.find(key), std::string::npos) << key;

  const CommandOutcome files = work(sights, {"--plot=s.png", "--gpx=f.gpx"});
  ASSERT_EQ(files.files.size(), 2u);
  EXPECT_EQ(files.files[0].bytes.substr(1, 3), "PNG");
  EXPECT_NE(files.files[1].bytes.find("<wpt lat=\""), std::string::npos);
  EXPECT_NE(files.files[1].bytes.find("<name>FX1000 2026-01-01 10:00:00</name>"),
            std::string::npos);
  EXPECT_EQ(files.files[1].bytes.find("<rte>"), std::string::npos);  // nothing to steer
  std::size_t lines = 0;  // one two-point track per line of position
  for (std::size_t at = 0;
       (at = files.files[1].bytes.find("<type>Line of position</type>", at)) != std::string::npos;
       ++at)
    ++lines;
  EXPECT_EQ(lines, 3u);
  // "-" writes the GPX on standard output, in place of the summary.
  const CommandOutcome toOut = work(sights, {"--gpx=-"});
  EXPECT_TRUE(toOut.files.empty());
  EXPECT_EQ(toOut.out.substr(0, 5), "<?xml");
  const std::size_t metadata = toOut.out.find("<metadata>");
  EXPECT_EQ(toOut.out.substr(metadata, toOut.out.find("</metadata>") - metadata).find("<time>"),
            std::string::npos);  // no time of making given: none said (not the fix's)
  EXPECT_NE(work(sights, {"--plot=s.svg"}).files[0].bytes.find("<svg"), std::string::npos);
  EXPECT_EQ(work(sights, {"--plot=s.pdf"}).files[0].bytes.substr(0, 5), "%PDF-");
  // The summary fits an 80-column terminal, with a fix and with one line.
  for (const std::string& text :
       {work(sights).out, work("Alpha,2026-01-01 10:00,35,\n").out,
        work(sights + "Delta Leonis Minoris,2026-01-01 10:00,35,\n").out}) {
    for (std::size_t at = 0, n = 0; (at = text.find('\n', n)) != std::string::npos; n = at + 1) {
      std::size_t columns = 0;
      for (std::size_t i = n; i < at; ++i)
        columns += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
      EXPECT_LE(columns, 80u) << text.substr(n, at - n);
    }
  }
}

// Hs of a star (eye 2 m, the log's defaults) seen from 30 N 40 W, from the
// exact altitude (the direct formula) with the corrections undone.
std::string exactHs(double ghaDeg, double decDeg) {
  constexpr double rad = 3.14159265358979323846 / 180;
  const double lha = (ghaDeg - 40.0) * rad;
  const double h = std::asin(std::sin(30 * rad) * std::sin(decDeg * rad) +
                             std::cos(30 * rad) * std::cos(decDeg * rad) * std::cos(lha)) /
                   rad;
  tabrelix::ship::CorrectionInputs in;
  in.hsDeg = h;
  in.sextant.heightOfEyeM = 2;
  for (int i = 0; i < 4; ++i) in.hsDeg += h - tabrelix::ship::correctAltitude(in).hoDeg;
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", in.hsDeg);
  return text;
}

// Three stars that cross at the DR, and a fourth sight 20 degrees off (a
// local time logged as UTC, a wrong body): warned of by line, flagged in CSV
// and JSON, and left out of the fix, the sheet and the GPX.
TEST(FixCommand, ImplausibleSightIsWarnedOfAndLeftOut) {
  const std::string log = settings + "Alpha,2026-01-01 10:00," + exactHs(10, 20) +
                          ",\nBeta,2026-01-01 10:00," + exactHs(70, -5) +
                          ",\nGamma,2026-01-01 10:00," + exactHs(200, 70) +
                          ",\nAlpha,2026-01-01 10:00,40,\n";
  const auto withLog = [&](std::vector<std::string_view> args) {
    args.push_back("log.csv");
    return workSightLog(*readFixOptions(args), log, fixedStars);
  };
  const CommandOutcome text = withLog({"--gpx=f.gpx"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("Warning: line 8 (Alpha): the intercept from the DR is"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("left out of the fix."), std::string::npos) << text.out;
  EXPECT_EQ(text.out.find("Warning: line 5"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("  3 lines cutting"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("left out: implausible"), std::string::npos) << text.out;
  std::size_t lines = 0;  // the tracks of the lines of position, the ellipse's aside
  for (std::size_t at = 0;
       (at = text.files[0].bytes.find("<type>Line of position</type>", at)) != std::string::npos;
       ++at)
    ++lines;
  EXPECT_EQ(lines, 3u);
  const std::string csv = withLog({"--format=csv"}).out;
  const std::size_t row = csv.find("\nsight,8,Alpha,");
  ASSERT_NE(row, std::string::npos) << csv;
  const std::string line8 = csv.substr(row + 1, csv.find('\n', row + 1) - row - 1);
  EXPECT_NE(line8.find(",false,implausible intercept,"), std::string::npos) << line8;
  EXPECT_NE(line8.find(",true,true,"), std::string::npos) << line8;  // implausible, left out
  const std::string json = withLog({"--format=json"}).out;
  EXPECT_NE(json.find("\"used\":false,\"reason\":\"implausible intercept\""), std::string::npos)
      << json;
  EXPECT_NE(json.find("\"implausible\":true,\"leftOut\":true"), std::string::npos) << json;
}

// A DR far from the truth gives intercepts of hundreds of miles: Zn and the
// intercept of the summary still stand apart.
TEST(FixCommand, LargeInterceptsKeepTheirColumns) {
  const CommandOutcome far =
      work("Alpha,2026-01-01 10:00,10,\nBeta,2026-01-01 10:00,40,\nGamma,2026-01-01 10:00,21,\n");
  ASSERT_EQ(far.status, 0) << far.err;
  const auto words = [](const std::string& row) {
    std::vector<std::string> w;
    for (std::size_t at = 0; at < row.size();) {
      const std::size_t end = std::min(row.find(' ', at), row.size());
      if (end > at) w.push_back(row.substr(at, end - at));
      at = end + 1;
    }
    return w;
  };
  const std::size_t lop = far.out.find("\nAlpha ");
  ASSERT_NE(lop, std::string::npos) << far.out;
  const std::vector<std::string> row =
      words(far.out.substr(lop + 1, far.out.find('\n', lop + 1) - lop - 1));
  ASSERT_GE(row.size(), 3u);
  const double znDeg = std::stod(row[row.size() - 3]);
  const double interceptNm = std::stod(row[row.size() - 2]);
  EXPECT_TRUE(znDeg >= 0 && znDeg < 360) << far.out;
  EXPECT_GT(interceptNm, 100) << far.out;
  EXPECT_TRUE(row.back() == "T" || row.back() == "A") << far.out;
}

}  // namespace
}  // namespace tabrelix::cli::fix

namespace tabrelix::cli::fix {
namespace {

// A log of endless faults shows the first fifty and counts the rest; a
// file that is no log at all is said to be so in one line.
TEST(FixCommand, FaultsShownAreBounded) {
  std::string rows;
  for (int i = 0; i < 3000; ++i) rows += "Alpha,noon,35,\n";
  const CommandOutcome t = work(rows);
  EXPECT_EQ(t.status, 65);
  EXPECT_EQ(std::count(t.err.begin(), t.err.end(), '\n'), 51);
  EXPECT_NE(t.err.find("log.csv:5: time_utc: 'noon' is not a time"), std::string::npos) << t.err;
  EXPECT_TRUE(
      t.err.ends_with("log.csv:54: time_utc: " + tabrelix::cells::readUtcTime("noon").reason() +
                      "\n\u2026 and 2,950 more faults\n"))
      << t.err.substr(t.err.size() - 300);

  std::string unknown;  // sound rows of bodies the almanac does not know
  for (int i = 0; i < 3000; ++i) unknown += "Gama,2026-01-01 10:00,35,\n";
  const CommandOutcome none = work(unknown);
  EXPECT_EQ(none.status, 65);
  EXPECT_EQ(std::count(none.err.begin(), none.err.end(), '\n'), 51);
  EXPECT_TRUE(none.err.ends_with("\n\u2026 and 2,950 more faults\n"));

  const Result<FixOptions> parsed = readFixOptions(std::vector<std::string_view>{"-"});
  const CommandOutcome program = workSightLog(*parsed,
                                              std::string("\x7F"
                                                          "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0",
                                                          16) +
                                                  std::string(20000, '\0'),
                                              fixedStars);
  EXPECT_EQ(program.status, 65);
  EXPECT_EQ(program.err.rfind("(standard input):1: log: this is not a sight log: ", 0), 0u)
      << program.err;
  EXPECT_EQ(std::count(program.err.begin(), program.err.end(), '\n'), 1);
}

}  // namespace
}  // namespace tabrelix::cli::fix

namespace tabrelix::cli::fix {
namespace {

// A log of hand figures with no time at all (no sight's, no DR's, no
// fix's): its DR and fix were dated 2000-01-01 00:00:00, the clock's epoch,
// in every output, and with --at the lines stayed at that epoch, 26 years
// from the fix. Now no output gives a time that was never logged, and --at
// puts every line and the DR at the one time it names.
TEST(FixCommand, ALogWithNoTimeShowsNone) {
  const std::string log =
      "dr_lat,30 00.0 N\ndr_lon,40 00.0 W\ncourse_deg,90\nspeed_kn,10\n"
      "eye_m,2\nzone,+3\nbody,hs,gha,dec\nAlpha," +
      exactHs(10, 20) + ",10,20 N\nBeta," + exactHs(70, -5) + ",70,5 S\nGamma," + exactHs(200, 70) +
      ",200,70 N\n";
  const auto withLog = [&](std::vector<std::string_view> args) {
    args.push_back("log.csv");
    return workSightLog(*readFixOptions(args), log, fixedStars);
  };
  const CommandOutcome text = withLog({"--forms"});
  EXPECT_NE(text.out.find("DR 30°00.0'N 40°00.0'W (no time logged)"), std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("\nFix (no time logged): "), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Work form: line 8, Alpha, no time logged\n"), std::string::npos);
  const CommandOutcome json = withLog({"--format=json"});
  EXPECT_NE(json.out.find("\"timeUtc\":null,\"courseDeg\""), std::string::npos);  // the DR
  EXPECT_NE(json.out.find("\"outcome\":\"fix\",\"timeUtc\":null,\"timeFrom\":\"none\""),
            std::string::npos);
  const CommandOutcome files = withLog({"--gpx=f.gpx", "--plot=s.svg", "--format=csv"});
  ASSERT_EQ(files.files.size(), 2u);
  EXPECT_NE(files.files[1].bytes.find("<name>FX no time</name>"), std::string::npos);
  EXPECT_EQ(files.files[1].bytes.find("<time>"), std::string::npos);
  for (const std::string* out :
       {&text.out, &json.out, &files.out, &files.files[0].bytes, &files.files[1].bytes}) {
    EXPECT_EQ(out->find("2000-01-01"), std::string::npos) << *out;
    EXPECT_EQ(out->find("00:00"), std::string::npos) << *out;
  }
  const CommandOutcome at = withLog({"--at=2026-01-01 10:00"});
  EXPECT_NE(at.out.find("DR 30°00.0'N 40°00.0'W at 2026-01-01 10:00:00 UTC"), std::string::npos)
      << at.out;
  EXPECT_NE(at.out.find("\nFix at 10:00:00 UTC 2026-01-01: "), std::string::npos);
}

// A sight by an artificial horizon is worked from half its sextant angle
// with no dip, one by a short horizon with the dip of its waterline, in the
// fix as in its corrections (the sights were once given back as the sea's).
// By hand, standard air: artificial, Hs 70°00.0' halved to 35°00.0', less
// 1.4' of refraction; short, 1.0 NM at 2 m, dip 4.1', refraction 1.2'.
TEST(FixCommand, ArtificialAndShortHorizonsAreWorkedAsTheirOwn) {
  struct Case {
    const char* settings;
    const char* hs;
    const char* row;
  };
  for (const Case& c : {
           Case{"horizon,artificial\n", "70 00.0",
                "70°00.0'   0.0   0.0  -1.4   0.0   0.0 34°58.6'"},
           Case{"horizon,short 1.0 NM\neye_m,2\n", "40 00.0",
                "40°00.0'   0.0  -4.1  -1.2   0.0   0.0 39°54.7'"},
       }) {
    SCOPED_TRACE(c.settings);
    std::string log =
        std::string("dr_lat,30 00.0 N\ndr_lon,40 00.0 W\n") + c.settings + "body,time_utc,hs\n";
    for (const char* body : {"Alpha", "Beta", "Gamma"})
      log += std::string(body) + ",2026-01-01 10:00," + c.hs + "\n";
    const std::vector<std::string_view> args = {"log.csv"};
    const CommandOutcome text = workSightLog(*readFixOptions(args), log, fixedStars);
    ASSERT_EQ(text.status, 0) << text.err;
    std::size_t rows = 0;
    for (std::size_t at = text.out.find(c.row); at != std::string::npos;
         at = text.out.find(c.row, at + 1))
      ++rows;
    EXPECT_EQ(rows, 3u) << text.out;
  }
}

// Beside CSV and JSON, hand figures far from the almanac's are said on
// standard error as a log's faults are: the first ones and the count of the
// rest; every one of them stays in its sight's row.
TEST(FixCommand, ManyHandFigureWarningsAreCountedBeyondTheFirst) {
  std::string log = "dr_lat,30 00.0 N\ndr_lon,40 00.0 W\neye_m,2\nbody,time_utc,hs,gha\n";
  const std::size_t sights = tabrelix::fix::kFaultsKept + 2;
  for (std::size_t i = 0; i < sights; ++i)
    log += "Alpha,2026-01-01 10:" + std::string(i < 10 ? "0" : "") + std::to_string(i) +
           ",35,12\n";  // the almanac's GHA is 10°
  const std::vector<std::string_view> args = {"--format=csv", "log.csv"};
  const Result<FixOptions> parsed = readFixOptions(args);
  ASSERT_TRUE(parsed) << parsed.reason();
  const CommandOutcome csv = workSightLog(*parsed, log, fixedStars);
  std::size_t said = 0;
  for (std::size_t at = csv.err.find("Warning: line"); at != std::string::npos;
       at = csv.err.find("Warning: line", at + 1))
    ++said;
  EXPECT_EQ(said, tabrelix::fix::kFaultsKept) << csv.err;
  EXPECT_NE(csv.err.find("\u2026 and 2 more hand figures far from the almanac's (each in its "
                         "sight's row)\n"),
            std::string::npos)
      << csv.err;
  std::size_t rows = 0;
  for (std::size_t at = csv.out.find("is 2°00.0' from the built-in almanac's");
       at != std::string::npos; at = csv.out.find("is 2°00.0' from the built-in almanac's", at + 1))
    ++rows;
  EXPECT_EQ(rows, sights);
}

// A log taken with an artificial horizon: a body at 50° reads 100° on the
// sextant, is taken, and its row says how its Ho came of it (halved, no dip);
// a short horizon's row says whose dip it took.
TEST(FixCommand, TheCorrectionsSayHowTheHorizonChangedThem) {
  const auto summary = [](const std::string& log) {
    const Result<FixOptions> parsed = readFixOptions(std::vector<std::string_view>{"log.csv"});
    EXPECT_TRUE(parsed) << parsed.reason();
    return workSightLog(*parsed, log, fixedStars);
  };
  const std::string dr = "dr_lat,30 00.0 N\ndr_lon,40 00.0 W\n";
  const CommandOutcome artificial = summary(dr +
                                            "horizon,artificial\nbody,time_utc,hs\n"
                                            "Alpha,2026-01-01 10:00,100 00.0\n");
  ASSERT_EQ(artificial.status, 0) << artificial.err;
  // Ha 50°00.0', refraction -0.8': Ho 49°59.2'.
  EXPECT_NE(artificial.out.find("100°00.0'   0.0   0.0  -0.8   0.0   0.0 49°59.2'\n"),
            std::string::npos)
      << artificial.out;
  EXPECT_NE(artificial.out.find("\n(an artificial horizon: each Ha is (Hs + IC) / 2, and no dip "
                                "is taken)\n"),
            std::string::npos);
  const CommandOutcome shore = summary(dr +
                                       "horizon,short 1\neye_m,2.44\nbody,time_utc,hs\n"
                                       "Alpha,2026-01-01 10:00,50 00.0\n");
  ASSERT_EQ(shore.status, 0) << shore.err;
  EXPECT_NE(shore.out.find("  -4.9  -0.8"), std::string::npos) << shore.out;
  EXPECT_NE(shore.out.find("\n(a short horizon 1.00 NM off: dip 0.4156' D + 1.856' h/D"),
            std::string::npos);
  const CommandOutcome sea = summary(dr +
                                     "eye_m,2.44\nbody,time_utc,hs\n"
                                     "Alpha,2026-01-01 10:00,50 00.0\n");
  EXPECT_EQ(sea.out.find("horizon"), std::string::npos) << sea.out;
}

}  // namespace
}  // namespace tabrelix::cli::fix
