/*
 * Checks the readers that turn a log's typed text into numbers: angles and positions in signed
 * degrees, index errors in signed minutes, times in seconds counted from the start of 2000. A
 * reader returns either the value or a reason for refusing, and the tables pair texts with one or
 * the other. Times are also passed through the almanac's formatters, to show that the count turns
 * back into the date and fraction that were typed.
 */
#include "cells/log_values.h"

#include <gtest/gtest.h>

namespace tabrelix::cells {
namespace {

// The ways a navigator writes an angle, a position, an index error.
TEST(LogValues, AcceptedForms) {
  struct Case {
    const char* text;
    // The readers share one signature, so a table row can name the one it exercises.
    Result<double> (*read)(std::string_view);
    double value;
  };
  // Minutes are divided by 60: 34 12.3 is 34 + 0.205. North, east and "on" the arc are positive;
  // south, west and "off" are negative. In "-0 12" the sign has to be taken from the text, since a
  // zero degree figure cannot carry it into the sum: the result is -0.2, not 0.2.
  for (const Case& c : {
           Case{"34 12.3", readAngle, 34.205},
           Case{"34°12.3'", readAngle, 34.205},
           Case{" 34° 12.3′ ", readAngle, 34.205},
           Case{"34d12.3", readAngle, 34.205},
           Case{"34.205", readAngle, 34.205},
           Case{"-0 12", readAngle, -0.2},
           Case{"41 20.5 N", readLatitude, 41 + 20.5 / 60},
           Case{"41°20.5'S", readLatitude, -(41 + 20.5 / 60)},
           Case{"S 41 20.5", readLatitude, -(41 + 20.5 / 60)},
           Case{"12.5n", readLatitude, 12.5},
           Case{"65 30.0 W", readLongitude, -65.5},
           Case{"179 59.9 E", readLongitude, 179 + 59.9 / 60},
           Case{"1.5 on", readIndexErrorMin, 1.5},
           Case{"2.0 off the arc", readIndexErrorMin, -2.0},
           Case{"-2.0", readIndexErrorMin, -2.0},
           Case{"+1.5'", readIndexErrorMin, 1.5},
       }) {
    SCOPED_TRACE(c.text);
    const Result<double> r = c.read(c.text);
    // Stops the test here, because the value below may be read only from a successful result.
    ASSERT_TRUE(r) << r.reason();
    EXPECT_NEAR(*r, c.value, 1e-12);
  }
}

// Each refusal says what is wrong and what is expected.
TEST(LogValues, RefusedFormsSayWhy) {
  struct Case {
    const char* text;
    Result<double> (*read)(std::string_view);
    const char* says;
  };
  // A latitude or longitude needs its own letter, so 41 20 E fails as a latitude just as a bare 41
  // 20.5 does. A sign beside a letter or a side is refused even where the two might agree. "nan"
  // is listed because common number parsers accept it as a floating-point value.
  for (const Case& c : {
           Case{"34 72.3", readAngle, "minutes of 60 or more"},
           Case{"34.5 12", readAngle, "decimal degrees before minutes"},
           Case{"34 12.3 N", readAngle, "text after the minutes"},
           Case{"", readAngle, "empty, expected"},
           Case{"abc", readAngle, "is not an angle"},
           Case{"41 20.5", readLatitude, "has no name"},
           Case{"-41 20.5 N", readLatitude, "has a sign"},
           Case{"91 00 N", readLatitude, "beyond 90°"},
           Case{"41 20 E", readLatitude, "has no name"},
           Case{"181 W", readLongitude, "beyond 180°"},
           Case{"1.5 up", readIndexErrorMin, "not an index error"},
           Case{"-1.5 on", readIndexErrorMin, "both a sign and a side"},
           Case{"45 on", readIndexErrorMin, "beyond 30'"},
           Case{"2.5 kn", readNumber, "not a number"},
           Case{"nan", readNumber, "not a number"},
       }) {
    SCOPED_TRACE(c.text);
    const Result<double> r = c.read(c.text);
    EXPECT_FALSE(r);
    EXPECT_NE(r.reason().find(c.says), std::string::npos) << r.reason();
    // Besides its own fault, each reason has to name the form that was expected.
    EXPECT_NE(r.reason().find("expected"), std::string::npos) << r.reason();
  }
}

// UTC times: every form a log may hold reads to the same instant as the
// almanac's ISO 8601 form, the date checks, and the way back to text.
TEST(LogValues, UtcTimes) {
  const double noon = *cells::readUtcTime("2000-01-01 12:00");
  // Noon on the first day is 12 × 3600 = 43200, which fixes the zero of the count at midnight.
  EXPECT_EQ(noon, 43200.0);
  const double sight = *cells::readUtcTime("2026-06-21T09:10:05Z");
  // These differ only in spacing, letter case, separator, zero fraction or the way UTC is named,
  // and a zero offset of either sign counts as UTC. The comparison is exact, so no form may bring
  // in a rounding of its own.
  for (const char* same :
       {"2026-06-21 09:10:05", "2026-06-21 09:10:05 UTC", " 2026-06-21  09:10:05 UT ",
        "2026-06-21\t09:10:05", "2026-06-21 09:10:05Z", "2026-06-21 09:10:05 Z",
        "2026-06-21T09:10:05+00:00", "2026-06-21 09:10:05 -00:00", "2026-06-21t09:10:05z",
        "2026-06-21 09:10:05UTC", "2026-06-21 09:10:05.000"}) {
    SCOPED_TRACE(same);
    const Result<double> r = cells::readUtcTime(same);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(*r, sight);
  }
  EXPECT_EQ(*cells::readUtcTime("2026-06-21 09:10:05,5"), sight + 0.5);
  // 2024 is a leap year, so 29 February lies between the two dates and makes the difference two
  // days.
  EXPECT_EQ(*cells::readUtcTime("2024-03-01 00:00") - *cells::readUtcTime("2024-02-28 00:00"),
            2 * 86400.0);
  // Times before 2000 count downwards, half a second before the zero being -0.5.
  EXPECT_EQ(*cells::readUtcTime("1999-12-31 23:59:59.5"), -0.5);
  // Read back in the kit's forms: text, and in full for CSV and JSON.
  using almanac::formatUtcInFull;
  using almanac::formatUtcText;
  EXPECT_EQ(formatUtcText(*cells::readUtcTime("2026-06-21 09:10:05")), "2026-06-21 09:10:05 UTC");
  EXPECT_EQ(formatUtcText(*cells::readUtcTime("1899-03-01 00:00")), "1899-03-01 00:00:00 UTC");
  EXPECT_EQ(formatUtcInFull(*cells::readUtcTime("2026-06-21 09:10:05.25")),
            "2026-06-21T09:10:05.25Z");
  // The full form keeps the fraction; rounding it to a whole second would move the time into the
  // next day.
  EXPECT_EQ(formatUtcInFull(*cells::readUtcTime("2026-06-21 23:59:59.9996")),
            "2026-06-21T23:59:59.9996Z");
  // At some 8 × 10^8 seconds a double moves in steps of about 10^-7 s, so the .1 is not held
  // exactly, yet it has to print as .1 without stray digits.
  EXPECT_EQ(formatUtcInFull(*cells::readUtcTime("2026-06-21 09:10:05.1")),
            "2026-06-21T09:10:05.1Z");
  EXPECT_EQ(formatUtcInFull(*cells::readUtcTime("1999-12-31 23:59:59.5")),
            "1999-12-31T23:59:59.5Z");
  // The almanac's whole range, at both ends.
  EXPECT_TRUE(cells::readUtcTime("1800-01-02 00:00"));
  EXPECT_EQ(formatUtcText(*cells::readUtcTime("2399-12-31 23:59:59")), "2399-12-31 23:59:59 UTC");
  // The text form shows no fraction, and here .7 is dropped: rounding up would print 2400-01-01,
  // which the reader refuses below.
  EXPECT_EQ(formatUtcText(*cells::readUtcTime("2399-12-31 23:59:59.7")), "2399-12-31 23:59:59 UTC");
  struct Bad {
    const char* text;
    const char* says;
  };
  // A second of 60 is just "not a time" at 09:10, but at the end of 2016-12-31 it gets a reason of
  // its own. Offsets other than zero are refused rather than converted, and GMT is not taken as a
  // name for UTC although UT is.
  for (const Bad& bad :
       {Bad{"2023-02-29 10:00", "no such date"}, Bad{"2026-13-01 10:00", "no such date"},
        Bad{"2026-06-21 24:00", "not a time"}, Bad{"2026-06-21 09:10:60", "not a time"},
        Bad{"2016-12-31 23:59:60", "leap second"}, Bad{"2016-12-31 23:59:60.5", "leap second"},
        Bad{"2026-06-21 09:10+02:00", "zone offset"}, Bad{"2026-06-21 09:10 -05:00", "zone offset"},
        Bad{"21/06/2026 09:10", "not a time"}, Bad{"2026-06-21", "not a time"},
        Bad{"2026-06-21 09:10 GMT", "not a time"}, Bad{"2026-06-21 09:10:05.", "not a time"},
        Bad{"1800-01-01 12:00", "outside the almanac"},
        Bad{"2400-01-01 00:00", "outside the almanac"}, Bad{"", "empty"}}) {
    SCOPED_TRACE(bad.text);
    const Result<double> r = cells::readUtcTime(bad.text);
    EXPECT_FALSE(r);
    EXPECT_NE(r.reason().find(bad.says), std::string::npos) << r.reason();
    EXPECT_NE(r.reason().find("expected"), std::string::npos) << r.reason();
  }
}

}  // namespace
}  // namespace tabrelix::cells
