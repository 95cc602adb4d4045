#include "fix/sight_log.h"

#include <gtest/gtest.h>

#include "cells/log_values.h"

namespace tabrelix::fix {
namespace {

double utc(const char* text) {
  return *cells::readUtcTime(text);
}

// A log with settings, comments, a quoted note, per-sight overrides and a
// change of course: every value lands where it belongs.
TEST(SightLog, SettingsAndOverrides) {
  const SightLog log = readSightLog(
      "\xEF\xBB\xBF# evening stars\r\n"
      "dr_lat,41 20.0 N\n"
      "dr_lon,65 30.0 W   # from the noon fix\n"
      "dr_time,2026-06-21 18:00\n"
      "course_deg,245\n"
      "speed_kn,12\n"
      "eye_ft,10\n"
      "ie_min,1.5 off\n"
      "temp_f,50\n"
      "pressure_inhg,29.92\n"
      "\n"
      "body,time_utc,hs,limb,eye_m,temp_c,speed_kn,note\n"
      "Sun,2026-06-21 19:10:00,12 30.0,lower,,,,\"low, hazy\"\n"
      "Vega,2026-06-21 19:40:00,34°12.3',,3.5,20,6,\n"
      "Moon,2026-06-21 19:20,25.5,U\n");
  ASSERT_TRUE(log.faults.empty()) << formatLogFault("log", log.faults.front());
  EXPECT_NEAR(log.drLatDeg, 41 + 20.0 / 60, 1e-12);
  EXPECT_NEAR(log.drLonDeg, -65.5, 1e-12);
  EXPECT_EQ(log.drTimeSec, utc("2026-06-21 18:00"));
  EXPECT_EQ(log.courseDeg, 245);
  EXPECT_EQ(log.speedKn, 12);
  ASSERT_EQ(log.sights.size(), 3u);
  const LoggedSight& sun = log.sights[0];
  EXPECT_EQ(sun.line, 13);
  EXPECT_EQ(sun.body, "Sun");
  EXPECT_EQ(sun.sextant.limb, ship::Limb::lower);
  EXPECT_NEAR(sun.sextant.heightOfEyeM, 3.048, 1e-12);
  EXPECT_EQ(sun.sextant.indexErrorMin, -1.5);
  EXPECT_NEAR(sun.sextant.temperatureC, 10, 1e-12);
  EXPECT_NEAR(sun.sextant.pressureHpa, 1013.21, 0.01);
  const LoggedSight& vega = log.sights[1];
  EXPECT_NEAR(vega.hsDeg, 34.205, 1e-12);
  EXPECT_EQ(vega.sextant.limb, ship::Limb::centre);
  EXPECT_EQ(vega.sextant.heightOfEyeM, 3.5);
  EXPECT_EQ(vega.sextant.temperatureC, 20);
  EXPECT_EQ(log.sights[2].sextant.limb, ship::Limb::upper);
  // The change of speed at Vega's time keeps the course.
  ASSERT_EQ(log.changes.size(), 1u);
  EXPECT_EQ(log.changes[0].startSec, utc("2026-06-21 19:40"));
  EXPECT_EQ(log.changes[0].courseDeg, 245);
  EXPECT_EQ(log.changes[0].speedKn, 6);
}

// Without dr_time the DR stands at the earliest sight's time. Names may be
// capitalised, as a spreadsheet's headings often are.
TEST(SightLog, DrTimeDefaultsToEarliestSight) {
  const SightLog log = readSightLog(
      "dr_lat,10 N\ndr_lon,20 E\nEye_m,2\n"
      "Body,Time_UTC,HS\nVega,2026-01-01 19:00,30\nDeneb,2026-01-01 18:30,40\n");
  ASSERT_TRUE(log.faults.empty());
  EXPECT_EQ(log.drTimeSec, utc("2026-01-01 18:30"));
}

// Every fault of the log at once, by line, in line order, each saying what
// is expected; the sights of a faulty log are not to be used.
TEST(SightLog, EveryFaultReportedWithItsLine) {
  const SightLog log = readSightLog(
      "dr_lat,41 20.0\n"  // 1: no name
      "eye_m,3\n"
      "eye_m,4\n"                              // 3: twice
      "wind_kn,20\n"                           // 4: unknown setting
      "body,time_utc,hs,limb,colour\n"         // 5: unknown column; and dr_lon missing
      "Sun,2026-06-21 09:10,34 72.3,lower,\n"  // 6: minutes
      "Moon,2026-13-01 09:10,30,side,\n"       // 7: date and limb
      ",2026-06-21 09:10,30,,\n"               // 8: no body
      "Vega,2026-06-21 09:10,30,,,extra\n"     // 9: too many cells
      "Deneb,\"2026-06-21 09:10,30\n");        // 10: open quote
  std::vector<std::string> lines;
  for (const LogFault& f : log.faults) lines.push_back(formatLogFault("s.csv", f));
  const std::vector<std::string> expectedStarts = {
      "s.csv:1: dr_lat: '41 20.0' has no name",
      "s.csv:3: eye_m: given again (first on line 2)",
      "s.csv:4: wind_kn: unknown setting",
      "s.csv:5: colour: unknown column",
      "s.csv:5: dr_lon: missing",
      "s.csv:6: hs: '34 72.3' has minutes of 60 or more",
      "s.csv:7: time_utc: '2026-13-01 09:10' has no such date",
      "s.csv:7: limb: 'side' is not a limb",
      "s.csv:8: body: empty",
      "s.csv:9: row: 6 cells, expected at most 5",
      "s.csv:10: row: a quote is not closed",
  };
  ASSERT_EQ(lines.size(), expectedStarts.size()) << ::testing::PrintToString(lines);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].rfind(expectedStarts[i], 0), 0u) << lines[i];
    EXPECT_NE(lines[i].find("expected"), std::string::npos) << lines[i];
  }
}

// Quotes as every spreadsheet writes them (RFC 4180): any cell may be
// quoted, a quote inside one doubled, and a quoted cell may hold line breaks
// (LF or CR LF), the record then running over several lines; each sight
// keeps the line it starts on, and the lines after it are counted on.
TEST(SightLog, QuotedCellsHoldCommasQuotesAndLineBreaks) {
  const SightLog log = readSightLog(
      "\"dr_lat\",\"41 20.0 N\"\n"                                              // 1
      "dr_lon,\"65 30.0 W\"\n"                                                  // 2
      "\"eye_m\",3\n"                                                           // 3
      "\"body\",\"time_utc\",\"hs\",\"limb\",\"note\"\n"                        // 4
      "Sun,2026-06-21 19:10,12 30.0,lower,\"low, hazy\nthen clear\"\n"          // 5, 6
      "\"Vega\",\"2026-06-21 19:20\",\"45 10.0\",\"\",\"said \"\"mark\"\"\r\n"  // 7
      "twice\r\nand \"\"again\"\"\"\r\n"                                        // 8, 9
      "Deneb,2026-06-21 19:25,50 00.0,,\"# not a comment\"\n"                   // 10
      "Altair,2026-06-21 19:30,40 00.0,,\n");                                   // 11
  ASSERT_TRUE(log.faults.empty()) << formatLogFault("q.csv", log.faults.front());
  EXPECT_DOUBLE_EQ(log.drLatDeg, 41 + 20.0 / 60);
  ASSERT_EQ(log.sights.size(), 4u);
  const struct {
    int line;
    const char* body;
    double hsDeg;
  } expected[] = {
      {5, "Sun", 12.5}, {7, "Vega", 45 + 10.0 / 60}, {10, "Deneb", 50}, {11, "Altair", 40}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(expected[i].body);
    EXPECT_EQ(log.sights[i].line, expected[i].line);
    EXPECT_EQ(log.sights[i].body, expected[i].body);
    EXPECT_NEAR(log.sights[i].hsDeg, expected[i].hsDeg, 1e-12);
  }
  EXPECT_EQ(log.sights[0].sextant.limb, ship::Limb::lower);
}

// A quote never closed is a fault on its own line; the lines after it are
// read as lines, their faults at their own numbers.
TEST(SightLog, AQuoteNeverClosedIsAFaultOnItsLine) {
  const SightLog log = readSightLog(
      "dr_lat,41 20.0 N\ndr_lon,65 30.0 W\neye_m,3\nbody,time_utc,hs,limb,note\n"
      "Sun,2026-06-21 19:10,12 30.0,lower,\"low\n"  // 5: never closed
      "Vega,2026-06-21 19:20,45 70.0,,\n");         // 6: minutes of 70
  ASSERT_EQ(log.faults.size(), 2u);
  EXPECT_EQ(formatLogFault("q.csv", log.faults[0]).rfind("q.csv:5: row: a quote is not closed", 0),
            0u);
  EXPECT_EQ(formatLogFault("q.csv", log.faults[1]).rfind("q.csv:6: hs:", 0), 0u);
}

// A bad value or a column's name quoted over two lines is
// quoted in its fault with the line break shown, so that every fault is one
// line of the report.
TEST(SightLog, ALineBreakInABadCellKeepsItsFaultOnOneLine) {
  const SightLog log = readSightLog(
      "dr_lat,41 20.0 N\ndr_lon,65 30.0 W\neye_m,3\nbody,time_utc,hs,\"re\nmark\"\n"
      "Vega,\"2026-06-21\r19:20\",45 10.0,\n");
  ASSERT_EQ(log.faults.size(), 2u);
  const std::string expected[] = {"b.csv:4: re\\x0amark: unknown column",
                                  "b.csv:6: time_utc: '2026-06-21\\x0d19:20'"};
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string fault = formatLogFault("b.csv", log.faults[i]);
    EXPECT_EQ(fault.rfind(expected[i], 0), 0u) << fault;
    EXPECT_EQ(fault.find_first_of("\r\n"), std::string::npos) << fault;
  }
}

// A body's name quoted over two lines was taken for the body whose name
// its letters spell ("Arc", a line break, "turus" for Arcturus): it is a
// fault of its cell, said on one line.
TEST(SightLog, ABodyNameOverTwoLinesIsRefused) {
  for (const char* body : {"\"Arc\nturus\"", "\"Vega\r\"", "\"Sun\r\nlower\""}) {
    const SightLog log = readSightLog(std::string("dr_lat,41 20.0 N\ndr_lon,65 30.0 W\neye_m,3\n"
                                                  "body,time_utc,hs\n") +
                                      body + ",2026-06-21 19:20,45 10.0\n");
    ASSERT_EQ(log.faults.size(), 1u) << body;
    const std::string fault = formatLogFault("b.csv", log.faults[0]);
    EXPECT_EQ(fault.rfind("b.csv:5: body: '", 0), 0u) << fault;
    EXPECT_NE(fault.find("runs over a line break"), std::string::npos) << fault;
    EXPECT_EQ(fault.find_first_of("\r\n"), std::string::npos) << fault;
  }
}

// Logs that hold no usable sight at all.
TEST(SightLog, NoHeaderNoSightsNoEye) {
  struct Case {
    const char* text;
    const char* fault;
  };
  for (const Case& c : {
           Case{"", "1: log: no header row"},
           Case{"dr_lat,1 N\ndr_lon,1 E\n# only settings\n", "3: log: no header row"},
           Case{"dr_lat,1 N\ndr_lon,1 E\nbody,time_utc,hs\n", "3: log: no sights"},
           Case{"dr_lat,1 N\ndr_lon,1 E\nbody,hs\nSun,30\n", "3: time_utc: missing column"},
           Case{"dr_lat,1 N\ndr_lon,1 E\nbody,time_utc,hs\nSun,2026-01-01 10:00,30\n",
                "4: eye_m: no height of eye"},
       }) {
    SCOPED_TRACE(c.text);
    const SightLog log = readSightLog(c.text);
    ASSERT_FALSE(log.faults.empty());
    EXPECT_EQ(formatLogFault("f", log.faults.front()).rfind(std::string("f:") + c.fault, 0), 0u)
        << formatLogFault("f", log.faults.front());
  }
}

// A log saved as UTF-16 or UTF-32 (with or without its byte-order mark), or
// with semicolons between the cells, is said to be so in one fault, with what
// to do, and not as a fault on every line.
TEST(SightLog, WideEncodingsAndSemicolonsAreNamed) {
  const std::string ascii =
      "dr_lat,10 N\ndr_lon,20 E\neye_m,2\nbody,time_utc,hs\nVega,2026-01-01 19:00,30\n";
  const auto wide = [&](std::string_view bom, bool bigEndian, int width) {
    std::string out(bom);
    for (char c : ascii) {
      std::string unit(static_cast<std::size_t>(width), '\0');
      unit[bigEndian ? unit.size() - 1 : 0] = c;
      out += unit;
    }
    return out;
  };
  struct Case {
    std::string text;
    int line;
    const char* says;
  };
  const std::string semicolons =
      "# saved by a spreadsheet\r\ndr_lat;10 N\r\ndr_lon;20 E\r\neye_m;2\r\n"
      "Body;time_utc;hs\r\nVega;2026-01-01 19:00;30,5\r\n";
  for (const Case& c : {
           Case{wide("\xFF\xFE", false, 2), 1,
                "the log is UTF-16, expected UTF-8: save it as UTF-8"},
           Case{wide("\xFE\xFF", true, 2), 1, "the log is UTF-16, expected UTF-8"},
           Case{wide("", false, 2), 1, "the log is UTF-16, expected UTF-8"},
           Case{wide("", true, 2), 1, "the log is UTF-16, expected UTF-8"},
           Case{wide(std::string_view("\xFF\xFE\0\0", 4), false, 4), 1,
                "the log is UTF-32, expected UTF-8"},
           Case{wide("", false, 4), 1, "the log is UTF-32, expected UTF-8"},
           Case{wide("", true, 4), 1, "the log is UTF-32, expected UTF-8"},
           Case{semicolons, 5, "fields are separated by ';', expected commas"},
           Case{"\xEF\xBB\xBF" + semicolons, 5, "fields are separated by ';', expected commas"},
       }) {
    SCOPED_TRACE(::testing::PrintToString(c.text.substr(0, 12)));
    const SightLog log = readSightLog(c.text);
    ASSERT_EQ(log.faults.size(), 1u) << log.faults.front().message;
    EXPECT_EQ(log.faults[0].line, c.line);
    EXPECT_EQ(log.faults[0].column, "log");
    EXPECT_EQ(log.faults[0].message.rfind(c.says, 0), 0u) << log.faults[0].message;
  }
  // A semicolon inside a comma-separated log is only a character of a cell.
  const SightLog noted = readSightLog(
      "dr_lat,10 N\ndr_lon,20 E\neye_m,2\nbody,time_utc,hs,note\n"
      "Vega,2026-01-01 19:00,30,haze; low\n");
  EXPECT_TRUE(noted.faults.empty()) << noted.faults.front().message;
  EXPECT_EQ(noted.sights.size(), 1u);
}

}  // namespace
}  // namespace tabrelix::fix

namespace tabrelix::fix {
namespace {

// A row with only a time and a course or speed is a change of course at that
// time; the changes come sorted by time, each keeping what it does not change.
TEST(SightLog, ChangeOfCourseRows) {
  const SightLog log = readSightLog(
      "dr_lat,10 N\ndr_lon,20 E\ndr_time,2026-01-01 17:00\neye_m,2\ncourse_deg,090\nspeed_kn,6\n"
      "body,time_utc,hs,course_deg,speed_kn\n"
      ",2026-01-01 20:00,,,9\n"
      "Vega,2026-01-01 19:00,30,,\n"
      ",2026-01-01 18:00,,180,\n"
      ",2026-01-01 21:00,,400,\n");
  ASSERT_EQ(log.faults.size(), 1u);
  EXPECT_EQ(formatLogFault("f", log.faults[0]).rfind("f:11: course_deg: '400' is out of range", 0),
            0u);
  const SightLog good = readSightLog(
      "dr_lat,10 N\ndr_lon,20 E\ndr_time,2026-01-01 17:00\neye_m,2\ncourse_deg,090\nspeed_kn,6\n"
      "body,time_utc,hs,course_deg,speed_kn\n"
      ",2026-01-01 20:00,,,9\n"
      "Vega,2026-01-01 19:00,30,,\n"
      ",2026-01-01 18:00,,180,\n");
  ASSERT_TRUE(good.faults.empty());
  ASSERT_EQ(good.sights.size(), 1u);
  ASSERT_EQ(good.changes.size(), 2u);
  EXPECT_EQ(good.changes[0].courseDeg, 180);
  EXPECT_EQ(good.changes[0].speedKn, 6);
  EXPECT_EQ(good.changes[1].courseDeg, 180);
  EXPECT_EQ(good.changes[1].speedKn, 9);
}

// A spreadsheet may end its lines with CR LF, or CR alone, and begin with a
// byte-order mark: the log reads the same, faults on the same lines.
TEST(SightLog, LineEndsOfEverySpreadsheet) {
  const std::string lines[] = {"# evening stars",
                               "dr_lat,10 N",
                               "dr_lon,20 E",
                               "eye_m,2",
                               "body,time_utc,hs",
                               "Vega,2026-01-01 19:00,30",
                               "Deneb,2026-01-01 19:05,95"};
  for (const std::string_view end : {"\n", "\r\n", "\r"}) {
    for (const std::string_view start : {"", "\xEF\xBB\xBF"}) {
      std::string text(start);
      SCOPED_TRACE(::testing::PrintToString(text + std::string(end)));
      for (const std::string& l : lines) (text += l) += end;
      const SightLog log = readSightLog(text);
      ASSERT_EQ(log.faults.size(), 1u) << ::testing::PrintToString(text);
      EXPECT_EQ(log.faults[0].line, 7);
      EXPECT_EQ(log.faults[0].column, "hs");
      ASSERT_EQ(log.sights.size(), 1u);
      EXPECT_EQ(log.sights[0].line, 6);
    }
  }
}

}  // namespace
}  // namespace tabrelix::fix

namespace tabrelix::fix {
namespace {

const std::string goodSettings = "dr_lat,10 N\ndr_lon,20 E\neye_m,2\n";

// A log of endless faults costs no more than its size: the first
// kFaultsKept faults by line are kept, the others counted; a cell of any
// length is quoted short in its fault.
TEST(SightLog, FaultsAreBoundedWhateverTheLog) {
  std::string rows = goodSettings + "body,time_utc,hs\n";
  for (int i = 0; i < 100000; ++i) rows += "x\n";  // no time, no hs: two faults a row
  const SightLog log = readSightLog(rows);
  ASSERT_EQ(log.faults.size(), kFaultsKept);
  EXPECT_EQ(log.faultsNotKept, 2u * 100000u - kFaultsKept);
  EXPECT_EQ(log.faults.front().line, 5);
  EXPECT_EQ(log.faults.back().line, 29);
  EXPECT_LE(log.bodiesOfFaultyRows.size(), kFaultsKept);

  const std::string huge(1 << 20, '7');
  const SightLog longCell =
      readSightLog(goodSettings + "body,time_utc,hs,limb\nVega,2026-01-01 19:00," + huge + "," +
                   huge + "\n" + huge + ",1\n");
  ASSERT_EQ(longCell.faults.size(), 4u);  // hs, limb; the time and hs of the last row
  for (const LogFault& f : longCell.faults) {
    EXPECT_LT(f.column.size() + f.message.size(), 400u) << f.column;
    EXPECT_NE(f.message.find("expected"), std::string::npos) << f.message;
  }
  EXPECT_EQ(longCell.faults[0].message.rfind("'" + std::string(37, '7') + "...' is not", 0), 0u)
      << longCell.faults[0].message;
}

// A large log is read on the cores, a share of its lines each, and the
// shares joined: what it gives is what one reader gives reading it line by
// line (as it does a log with a quote anywhere, here one in a last comment):
// the sights, the faults kept and counted, the bodies of faulty rows and the
// changes of course, for logs of a few faults and of very many, with every
// kind of line end.
TEST(SightLog, ALargeLogReadOnTheCoresIsReadAsByOneReader) {
  const auto largeLog = [](int faultEvery, const std::string& end) {
    std::string text = "dr_lat,10 N" + end + "dr_lon,20 E" + end + "eye_m,2" + end +
                       "body,time_utc,hs,limb,course_deg" + end;
    for (int i = 0; i < 100000; ++i) {
      const std::string time =
          "2026-01-01 19:" + std::to_string(10 + i / 6000) + ":" + std::to_string(10 + i % 50);
      if (i % 9000 == 17) text += "," + time + ",,,2" + std::to_string(i % 10) + "0" + end;
      if (i % 7000 == 3) text += "# a comment, with a comma" + end + end;
      const bool faulty = faultEvery > 0 && i % faultEvery == faultEvery / 2;
      const std::string body = i % 3 == 0 ? "Vega" : i % 3 == 1 ? "Arcturus" : "Sun";
      text +=
          (faulty && i % 2 == 0 ? "Vgea" : body) + "," + time + "," +
          (faulty ? "4x5" : std::to_string(20 + i % 40) + " 1" + std::to_string(i % 10) + ".5") +
          "," + (body == "Sun" ? "lower" : "") + end;
    }
    return text;
  };
  for (const int faultEvery : {0, 1700, 23}) {
    for (const std::string end : {"\n", "\r\n", "\r"}) {
      const std::string text = largeLog(faultEvery, end);
      ASSERT_GT(text.size(), 3u << 20);  // three shares or more
      const SightLog shared = readSightLog(text);
      const SightLog alone = readSightLog(text + "# one reader for a log with a \"" + end);
      SCOPED_TRACE("a fault every " + std::to_string(faultEvery) + " rows, line ends " +
                   std::to_string(end.size()));
      ASSERT_EQ(shared.sights.size(), alone.sights.size());
      EXPECT_GT(shared.sights.size(), 90000u);
      for (std::size_t i = 0; i < alone.sights.size(); ++i) {
        const LoggedSight &a = shared.sights[i], &b = alone.sights[i];
        ASSERT_EQ(a.line, b.line) << i;
        ASSERT_EQ(a.body, b.body) << a.line;
        ASSERT_EQ(a.timeSec, b.timeSec) << a.line;
        ASSERT_EQ(a.hsDeg, b.hsDeg) << a.line;
        ASSERT_EQ(a.sextant.limb, b.sextant.limb) << a.line;
      }
      ASSERT_EQ(shared.faults.size(), alone.faults.size());
      for (std::size_t i = 0; i < alone.faults.size(); ++i)
        EXPECT_EQ(formatLogFault("log", shared.faults[i]), formatLogFault("log", alone.faults[i]));
      EXPECT_EQ(shared.faultsNotKept, alone.faultsNotKept);
      ASSERT_EQ(shared.bodiesOfFaultyRows.size(), alone.bodiesOfFaultyRows.size());
      for (std::size_t i = 0; i < alone.bodiesOfFaultyRows.size(); ++i) {
        EXPECT_EQ(shared.bodiesOfFaultyRows[i].line, alone.bodiesOfFaultyRows[i].line);
        EXPECT_EQ(shared.bodiesOfFaultyRows[i].body, alone.bodiesOfFaultyRows[i].body);
      }
      ASSERT_EQ(shared.changes.size(), alone.changes.size());
      for (std::size_t i = 0; i < alone.changes.size(); ++i) {
        EXPECT_EQ(shared.changes[i].startSec, alone.changes[i].startSec);
        EXPECT_EQ(shared.changes[i].courseDeg, alone.changes[i].courseDeg);
      }
      if (faultEvery == 0) {
        EXPECT_TRUE(alone.faults.empty());
      }
      if (faultEvery == 23) {
        EXPECT_GT(alone.faultsNotKept, 1000u);
      }
    }
  }
}

// A faulty log's closing line when faults were left out.
TEST(SightLog, MoreFaultsLine) {
  EXPECT_EQ(moreFaultsLine(0), "");
  EXPECT_EQ(moreFaultsLine(1), "\u2026 and 1 more fault");
  EXPECT_EQ(moreFaultsLine(174992), "\u2026 and 174,992 more faults");
  EXPECT_EQ(moreFaultsLine(1234567), "\u2026 and 1,234,567 more faults");
}

// A file that is no sight log at all (a program, a picture, prose without a
// header row) is said to be so in one fault, whatever its length.
TEST(SightLog, WhatIsNoSightLogIsSaidOnce) {
  std::string program(
      "\x7F"
      "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0\x3E\0\x01\0\0\0",
      24);
  for (int i = 0; i < 2000; ++i) program += std::string("\x48\x89\xE5\0\0\x0F\x1F\n", 8);
  std::string prose;
  for (int i = 0; i < 5000; ++i) prose += "It was a dark and stormy night, and the rain fell.\n";
  std::string settingsThenProse = goodSettings + "\n# notes\n" + prose;
  for (const std::string& text : {program, prose, settingsThenProse}) {
    SCOPED_TRACE(::testing::PrintToString(text.substr(0, 20)));
    const SightLog log = readSightLog(text);
    ASSERT_EQ(log.faults.size(), 1u) << log.faults[1].message;
    EXPECT_EQ(log.faultsNotKept, 0u);
    EXPECT_EQ(log.faults[0].column, "log");
    EXPECT_EQ(log.faults[0].message.rfind("this is not a sight log: ", 0), 0u)
        << log.faults[0].message;
  }
  // A stray control character in a cell is that cell's fault, no more.
  const SightLog stray =
      readSightLog(goodSettings + "body,time_utc,hs\nVe\x1B[2Jga,2026-01-01 19:00,30\n");
  EXPECT_TRUE(stray.faults.empty());
  ASSERT_EQ(stray.sights.size(), 1u);
}

// Spreadsheets end the header with empty cells up to their widest row;
// they name no column.
TEST(SightLog, EmptyCellsEndingTheHeaderAreNoColumns) {
  for (const std::string& header :
       {std::string("body,time_utc,hs,,"), std::string("body,time_utc,hs,limb,,,,"),
        "body,time_utc,hs" + std::string(100000, ',')}) {
    SCOPED_TRACE(header.substr(0, 30));
    const SightLog log = readSightLog(goodSettings + header + "\nVega,2026-01-01 19:00,30,,,\n" +
                                      "Deneb,2026-01-01 19:05,40" + std::string(5000, ',') + "\n");
    EXPECT_TRUE(log.faults.empty()) << formatLogFault("f", log.faults.front());
    EXPECT_EQ(log.sights.size(), 2u);
  }
  const SightLog gap =
      readSightLog(goodSettings + "body,,hs,time_utc\nVega,,30,2026-01-01 19:00\n");
  ASSERT_EQ(gap.faults.size(), 1u);
  EXPECT_EQ(formatLogFault("f", gap.faults[0]).rfind("f:4: header: column 2 has no name", 0), 0u);
}

// A change of course or speed before the DR's time would steer from a
// position the ship was never at: a fault at its line.
TEST(SightLog, ChangesBeforeTheDrTimeAreFaults) {
  const SightLog log = readSightLog(goodSettings +
                                    "dr_time,2026-01-01 18:00\n"
                                    "body,time_utc,hs,course_deg\n"
                                    ",2026-01-01 17:30,,120\n"
                                    "Vega,2026-01-01 17:45,30,200\n"
                                    ",2026-01-01 18:00,,90\n"
                                    "Deneb,2026-01-01 19:05,40,\n");
  ASSERT_EQ(log.faults.size(), 2u) << formatLogFault("f", log.faults[0]);
  EXPECT_EQ(formatLogFault("f", log.faults[0]),
            "f:6: time_utc: the change of course or speed at 2026-01-01 17:30:00 UTC is before "
            "the DR's time (2026-01-01 18:00:00 UTC), expected changes from the DR's time on (or "
            "an earlier dr_time)");
  EXPECT_EQ(log.faults[1].line, 7);
  EXPECT_EQ(log.faults[1].column, "course_deg");
  // Without dr_time the DR stands at the earliest sight's time.
  const SightLog early = readSightLog(goodSettings +
                                      "body,time_utc,hs,speed_kn\n"
                                      ",2026-01-01 17:30,,5\n"
                                      "Vega,2026-01-01 19:00,30,\n");
  ASSERT_EQ(early.faults.size(), 1u);
  EXPECT_EQ(early.faults[0].line, 5);
}

// A height of eye that cannot be read is said once, at its setting, and
// not again on every sight that would have used it.
TEST(SightLog, ABadHeightOfEyeIsSaidOnce) {
  const SightLog log = readSightLog(
      "dr_lat,10 N\ndr_lon,20 E\neye_m,tall\nbody,time_utc,hs\n"
      "Vega,2026-01-01 19:00,30\nDeneb,2026-01-01 19:05,40\n");
  ASSERT_EQ(log.faults.size(), 1u) << formatLogFault("f", log.faults[1]);
  EXPECT_EQ(formatLogFault("f", log.faults[0]).rfind("f:3: eye_m: 'tall' is not a number", 0), 0u);
  EXPECT_EQ(log.bodiesOfFaultyRows.size(), 2u);  // their names are still checked
}

// A fraction written to the last digit a spreadsheet keeps is read, in an
// angle as in a time.
TEST(SightLog, LongFractionsAreRead) {
  const SightLog log =
      readSightLog(goodSettings +
                   "body,time_utc,hs\n"
                   "Vega,2026-01-01 19:00:05.123456789012,30.123456789012345678901\n");
  ASSERT_TRUE(log.faults.empty()) << formatLogFault("f", log.faults.front());
  ASSERT_EQ(log.sights.size(), 1u);
  EXPECT_NEAR(log.sights[0].hsDeg, 30.123456789012345, 1e-12);
  EXPECT_NEAR(log.sights[0].timeSec - utc("2026-01-01 19:00"), 5.123456789, 1e-6);
}

}  // namespace
}  // namespace tabrelix::fix

namespace tabrelix::fix {
namespace {

// A bearing_deg cell goes with its sight (for a body logged as "?"), as an
// angle in any of the log's forms, from 0 to 360; an empty one is no bearing.
TEST(SightLog, BearingOfASight) {
  const SightLog log = readSightLog(
      "dr_lat,10 N\ndr_lon,20 E\neye_m,2\nbody,time_utc,hs,bearing_deg\n"
      "?,2026-01-01 19:00,30,205 30\nVega,2026-01-01 19:05,31,\n?,2026-01-01 19:10,32,400\n");
  ASSERT_EQ(log.faults.size(), 1u);
  EXPECT_EQ(formatLogFault("f", log.faults[0]).rfind("f:7: bearing_deg: '400' is out of range", 0),
            0u);
  const SightLog good = readSightLog(
      "dr_lat,10 N\ndr_lon,20 E\neye_m,2\nbody,time_utc,hs,bearing_deg\n"
      "?,2026-01-01 19:00,30,205 30\nVega,2026-01-01 19:05,31,\n");
  ASSERT_TRUE(good.faults.empty());
  ASSERT_EQ(good.sights.size(), 2u);
  EXPECT_DOUBLE_EQ(*good.sights[0].bearingDeg(), 205.5);
  EXPECT_FALSE(good.sights[1].bearingDeg().has_value());
}

}  // namespace
}  // namespace tabrelix::fix

namespace tabrelix::fix {
namespace {

// The horizon setting: an artificial horizon takes no height of eye (one
// given is a fault at its line), a short horizon its distance; the log's
// settings say it too, for the companions that read them.
TEST(SightLog, TheHorizonSetting) {
  const std::string sights =
      "body,time_utc,hs,limb\n"
      "Sun,2026-06-21 12:10:00,85 16.8,lower\n";
  const SightLog artificial =
      readSightLog("dr_lat,41N\ndr_lon,65W\nhorizon,Artificial\nie_min,0.4\n" + sights);
  ASSERT_TRUE(artificial.faults.empty()) << formatLogFault("log", artificial.faults.front());
  EXPECT_EQ(artificial.sights.at(0).sextant.horizon, ship::Horizon::artificial);
  ASSERT_TRUE(artificial.settings.horizon);
  EXPECT_EQ(artificial.settings.horizon->horizon, ship::Horizon::artificial);

  const SightLog withEye =
      readSightLog("dr_lat,41N\ndr_lon,65W\nhorizon,artificial\neye_m,2\n" + sights);
  ASSERT_EQ(withEye.faults.size(), 1u);
  EXPECT_EQ(withEye.faults[0].line, 4);
  EXPECT_NE(withEye.faults[0].message.find("artificial horizon"), std::string::npos);

  const SightLog shore =
      readSightLog("dr_lat,41N\ndr_lon,65W\nhorizon,short 1.0 NM\neye_m,2.44\n" + sights);
  ASSERT_TRUE(shore.faults.empty()) << formatLogFault("log", shore.faults.front());
  EXPECT_EQ(shore.sights.at(0).sextant.horizon, ship::Horizon::shortHorizon);
  EXPECT_EQ(shore.sights.at(0).sextant.shortHorizonNm, 1.0);

  const SightLog bad = readSightLog("dr_lat,41N\ndr_lon,65W\nhorizon,short\neye_m,2\n" + sights);
  ASSERT_EQ(bad.faults.size(), 1u);
  EXPECT_NE(bad.faults[0].message.find("distance to the waterline"), std::string::npos);
}

// A log of more sights than a log may hold: the sights beyond the bound are
// not kept, the first of them is the log's fault at its line; alike whether
// the log is read on the cores or line by line (a quoted cell among them).
TEST(SightLog, NoMoreSightsThanTheBound) {
  std::string text = "eye_m,3\nbody,hs\n";  // corrections alone: no time needed
  text.reserve(text.size() + (kMostSights + 2) * 7);
  for (std::size_t i = 0; i < kMostSights + 2; ++i) text += "Vega,1\n";
  const int firstBeyond = static_cast<int>(kMostSights) + 3;  // the header is line 2
  for (const bool quoted : {false, true}) {
    SCOPED_TRACE(quoted ? "line by line" : "on the cores");
    if (quoted) text.replace(16, 4, "\"Vega\"");
    std::size_t kept = 0;
    int last = 0;
    const SightLog log = readSightLog(text, [&](std::vector<LoggedSight>& sights, const SightLog&) {
      kept += sights.size();
      last = sights.back().line;
    });
    EXPECT_EQ(kept, kMostSights);
    EXPECT_EQ(last, firstBeyond - 1);
    ASSERT_EQ(log.faults.size(), 1u);
    EXPECT_EQ(formatLogFault("log", log.faults[0]),
              "log:" + std::to_string(firstBeyond) +
                  ": log: more than 1,500,000 sights, expected at most 1,500,000 in one log (a "
                  "voyage's sights in several logs)");
  }
}

// An artificial horizon's angle is twice the body's altitude: a body above
// 45° reads above 90° on the sextant, and is logged so (up to 180°); the
// sea horizon's angle stays within -5° to 90°.
TEST(SightLog, AnArtificialHorizonReadsUpToTwiceNinety) {
  const std::string settings = "dr_lat,41N\ndr_lon,65W\n";
  const std::string header = "body,time_utc,hs,limb\n";
  const SightLog high = readSightLog(settings + "horizon,artificial\n" + header +
                                     "Sun,2026-06-21 16:10:00,143 20.0,lower\n");
  ASSERT_TRUE(high.faults.empty()) << formatLogFault("log", high.faults.front());
  EXPECT_NEAR(high.sights.at(0).hsDeg, 143 + 20.0 / 60, 1e-12);
  for (const char* hs : {"180 00.1", "-0.5"}) {
    const SightLog beyond = readSightLog(settings + "horizon,artificial\n" + header +
                                         "Sun,2026-06-21 16:10:00," + hs + ",lower\n");
    ASSERT_EQ(beyond.faults.size(), 1u) << hs;
    EXPECT_NE(beyond.faults[0].message.find("from 0° to 180° with an artificial horizon"),
              std::string::npos)
        << beyond.faults[0].message;
  }
  const SightLog sea =
      readSightLog(settings + "eye_m,2\n" + header + "Sun,2026-06-21 16:10:00,143 20.0,lower\n");
  ASSERT_EQ(sea.faults.size(), 1u);
  EXPECT_NE(sea.faults[0].message.find("from -5° to 90°"), std::string::npos);
}

}  // namespace
}  // namespace tabrelix::fix
