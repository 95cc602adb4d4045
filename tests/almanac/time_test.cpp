// Reading a UTC time and the time scales of an instant: the leap-second table
// where it serves, the last offset held after it, a ΔT model before UTC.
#include "almanac/time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabrelix::almanac {
namespace {

TEST(UtcTimeText, ReadsTheIsoFormsANavigatorTypes) {
  struct Case {
    std::string text;
    int hour, minute;
    double second;
  };
  const std::vector<Case> cases = {
      {"2026-12-24T18:30:15Z", 18, 30, 15.0},
      {"2026-12-24T18:30Z", 18, 30, 0.0},                       // seconds optional
      {"2026-12-24T18:30:15.25Z", 18, 30, 15.25},               // fractions allowed
      {"2026-12-24T18:30:15.250000000000001Z", 18, 30, 15.25},  // as long as written
      {"2026-12-24 18:30:15", 18, 30, 15.0},                    // a space for the T, no Z
      {"2026-12-24t18:30:15+00:00", 18, 30, 15.0},
      {"2016-12-31T23:59:60Z", 23, 59, 60.0},  // a leap second
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Result<UtcDateTime> r = parseUtcTime(c.text);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(r->hour, c.hour);
    EXPECT_EQ(r->minute, c.minute);
    EXPECT_DOUBLE_EQ(r->second, c.second);
  }
}

TEST(UtcTimeText, RefusesWhatIsNotAUtcTime) {
  for (const std::string bad :
       {"", "2026-12-24", "2026-12-24T", "2026-13-01T00:00Z", "2026-02-29T00:00Z",
        "2026-04-31T00:00Z", "2026-12-24T24:00Z", "2026-12-24T12:60Z", "2026-12-24T12:30:60Z",
        "2026-12-24T12:30:15.Z", "2026-12-24T12:30:15+02:00", "26-12-24T12:30Z",
        "2026-12-24T12:30Zjunk", "2026-1-24T12:30Z"}) {
    SCOPED_TRACE(bad);
    const Result<UtcDateTime> r = parseUtcTime(bad);
    EXPECT_FALSE(r);
    EXPECT_NE(r.reason().find("ISO 8601"), std::string::npos);
  }
  EXPECT_TRUE(parseUtcDate("2024-02-29"));
  EXPECT_FALSE(parseUtcDate("2023-02-29"));
}

TEST(Instant, TtFromTheLeapSecondTableAndBeforeAndAfterIt) {
  struct Case {
    std::string text;
    double ttMinusUtcS;
    TtSource source;
    double tolerance;
  };
  const std::vector<Case> cases = {
      {"2016-12-31T23:59:59Z", 36 + 32.184, TtSource::leapSecondTable, 1e-9},
      {"2016-12-31T23:59:60.5Z", 36 + 32.184, TtSource::leapSecondTable, 1e-9},
      {"2017-01-01T00:00:00Z", 37 + 32.184, TtSource::leapSecondTable, 1e-9},
      {"1972-01-01T00:00:00Z", 10 + 32.184, TtSource::leapSecondTable, 1e-9},
      {"2040-06-01T00:00:00Z", 37 + 32.184, TtSource::lastLeapSecondHeld, 1e-9},
      {"1950-07-02T12:00:00Z", 29.27, TtSource::deltaTModel,
       0.01},  // ΔT(1950.5) = 29.07 + 0.407 × 0.5 − …
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Result<Instant> i = makeInstant(*parseUtcTime(c.text));
    ASSERT_TRUE(i) << i.reason();
    EXPECT_NEAR(i->ttMinusUtcS, c.ttMinusUtcS, c.tolerance);
    EXPECT_EQ(i->ttSource, c.source);
  }
}

TEST(Instant, JulianDaysOfUtcUt1AndTt) {
  const Instant i = *makeInstant(*parseUtcTime("2000-01-01T12:00:00Z"), 0.355);
  EXPECT_DOUBLE_EQ(i.utcJulianDay, 2451545.0);
  EXPECT_NEAR((i.ut1JulianDay() - 2451545.0) * 86400.0, 0.355,
              1e-4);  // a Julian day in one double: 40 µs
  EXPECT_NEAR((i.ttJulianDay() - 2451545.0) * 86400.0, 32 + 32.184, 1e-4);
  // Inside the leap second of 2016-12-31 the clock runs on with the old TAI − UTC,
  // so TT is one second before the same reading of the next day's first second.
  const Instant leap = *makeInstant(*parseUtcTime("2016-12-31T23:59:60.5Z"));
  const Instant after = *makeInstant(*parseUtcTime("2017-01-01T00:00:00.5Z"));
  EXPECT_NEAR((leap.utcJulianDay - 2457753.5) * 86400.0, 86400.5, 1e-4);
  EXPECT_NEAR((after.ttJulianDay() - leap.ttJulianDay()) * 86400.0, 1.0, 1e-4);
}

TEST(Instant, RefusesWhatTheEphemerisOrUtcCannotServe) {
  EXPECT_FALSE(makeInstant(*parseUtcTime("1800-01-01T23:59Z")));  // the files begin during that day
  EXPECT_TRUE(makeInstant(*parseUtcTime("1800-01-02T00:00Z")));
  EXPECT_FALSE(makeInstant(*parseUtcTime("2400-01-01T00:00Z")));
  EXPECT_FALSE(makeInstant(*parseUtcTime("2026-06-30T23:59:60Z")));  // no leap second then
  EXPECT_FALSE(makeInstant(*parseUtcTime("2026-12-24T00:00Z"), 0.95));
  EXPECT_TRUE(makeInstant(*parseUtcTime("2026-12-24T00:00Z"), -0.9));
}

TEST(Instant, StepsAcrossMidnightAndFormatsRoundingOnce) {
  const Instant i = *makeInstant(*parseUtcTime("2026-12-31T23:30:00Z"));
  const Instant later = *addSeconds(i, 3600.0);
  EXPECT_EQ(formatUtc(later.utc), "2027-01-01T00:30:00Z");
  EXPECT_NEAR((later.utcJulianDay - i.utcJulianDay) * 86400.0, 3600.0, 1e-4);
  EXPECT_EQ(formatUtc({2026, 12, 31, 23, 59, 59.6}), "2027-01-01T00:00:00Z");
  EXPECT_EQ(formatUtc({2026, 12, 24, 18, 30, 15.25}, 1), "2026-12-24T18:30:15.3Z");
  EXPECT_EQ(formatUtc({2016, 12, 31, 23, 59, 60.4}), "2016-12-31T23:59:60Z");
}

// The one count of seconds, against calendar arithmetic done outside the
// program (Python's datetime: 2000-01-01 + 9854 days is 2026-12-24).
TEST(UtcSeconds, CountsClockSecondsFrom2000) {
  struct Case {
    UtcDateTime utc;
    double seconds;
  };
  for (const Case& c :
       {Case{{2000, 1, 1, 0, 0, 0.0}, 0.0}, Case{{2026, 12, 24, 0, 0, 0.0}, 9854 * 86400.0},
        Case{{2026, 6, 22, 4, 22, 30.0}, 835417350.0},
        Case{{1800, 1, 2, 0, 0, 0.0}, -73047 * 86400.0},
        Case{{2399, 12, 31, 0, 0, 0.0}, 146096 * 86400.0},
        Case{{1999, 12, 31, 23, 59, 59.5}, -0.5}}) {
    SCOPED_TRACE(formatUtcInFull(c.utc));
    EXPECT_EQ(utcSecondsOf(c.utc), c.seconds);
    const UtcDateTime back = utcDateTimeAt(c.seconds);
    EXPECT_EQ(formatUtcInFull(back), formatUtcInFull(c.utc));
  }
  // A leap second has no place on the count: it is held at the end of its day
  // (to what a double holds there), never counted into the next one.
  const double leap = utcSecondsOf({2016, 12, 31, 23, 59, 60.5});
  EXPECT_GT(leap, utcSecondsOf({2016, 12, 31, 23, 59, 59.9}));
  EXPECT_LE(leap, utcSecondsOf({2017, 1, 1, 0, 0, 0.0}));
  // Whole days, across a leap day and a century that has none.
  EXPECT_EQ(formatUtc(addDays({2024, 2, 28, 6, 0, 0.0}, 1)), "2024-02-29T06:00:00Z");
  EXPECT_EQ(formatUtc(addDays({2100, 2, 28, 0, 0, 0.0}, 1)), "2100-03-01T00:00:00Z");
  EXPECT_EQ(formatUtc(addDays({2000, 1, 1, 0, 0, 0.0}, -1)), "1999-12-31T00:00:00Z");
  EXPECT_EQ(daysBetween({2000, 1, 1}, {2026, 12, 24}), 9854);
}

// The three forms a user meets, each rounding once.
TEST(TimeForms, IsoInFullTextAndTheEndOfTheRange) {
  EXPECT_EQ(formatUtcInFull(UtcDateTime{2026, 12, 24, 18, 30, 15.0}), "2026-12-24T18:30:15Z");
  EXPECT_EQ(formatUtcInFull(UtcDateTime{2026, 12, 24, 18, 30, 15.25}), "2026-12-24T18:30:15.25Z");
  EXPECT_EQ(formatUtcInFull(*parseUtcTime("2026-12-24T18:30:15.123456789Z")),
            "2026-12-24T18:30:15.123456789Z");
  EXPECT_EQ(formatUtcInFull(utcSecondsOf({2026, 6, 22, 4, 22, 30.1})), "2026-06-22T04:22:30.1Z");
  EXPECT_EQ(formatUtcText(UtcDateTime{2026, 6, 22, 4, 22, 30.0}), "2026-06-22 04:22:30 UTC");
  EXPECT_EQ(formatUtcText(UtcDateTime{2026, 12, 31, 23, 59, 59.5}), "2027-01-01 00:00:00 UTC");
  EXPECT_EQ(formatUtcText(835417350.4), "2026-06-22 04:22:30 UTC");
  // The almanac's last second is cut to the digits shown, never carried into
  // 2400-01-01, a date it refuses.
  const UtcDateTime last = *parseUtcTime("2399-12-31T23:59:59.999Z");
  EXPECT_EQ(formatUtc(last, 1), "2399-12-31T23:59:59.9Z");
  EXPECT_EQ(formatUtc(last, 0), "2399-12-31T23:59:59Z");
  EXPECT_EQ(formatUtcInFull(last), "2399-12-31T23:59:59.999Z");
  EXPECT_EQ(formatUtcText(last), "2399-12-31 23:59:59 UTC");
  EXPECT_TRUE(parseUtcTime(formatUtc(last, 1)));
  EXPECT_TRUE(makeInstant(*parseUtcTime(formatUtc(last, 1))));
}

// A fraction of a second comes back as it was typed, whatever the whole
// seconds before it: no digits lost, and none made up by summing the digits
// one by one (0.1 + 0.02 + ... is not the double nearest 0.123456).
TEST(TimeForms, ATypedFractionReadsBackAsTyped) {
  for (const char* typed :
       {"2026-06-22T04:00:00.123456Z", "2026-06-22T04:22:30.123456Z", "2026-06-22T23:59:59.123456Z",
        "2026-06-22T04:00:00.7Z", "2026-06-22T04:00:07.000001Z", "2026-06-22T04:00:00.987654321Z",
        "2026-06-22T12:34:56.1234567Z"}) {
    const auto t = parseUtcTime(typed);
    ASSERT_TRUE(t) << typed;
    EXPECT_EQ(formatUtcInFull(*t), typed);
  }
}

}  // namespace
}  // namespace tabrelix::almanac
