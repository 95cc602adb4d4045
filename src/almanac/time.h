#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"

// Time as every companion reads and writes it: a UTC instant, with the
// offsets to UT1 (which turns the Earth) and to TT (which moves the bodies)
// that apply at it. A time is parsed once, at the edge, and handed to the
// engine as an Instant; a time that is worked with (the run between two
// sights) is a count of UtcSeconds; both are shown by the three formatters at
// the end, one for each form a user meets. The civil calendar is <chrono>'s.
namespace tabrelix::almanac {

// A civil date and time of day in UTC, proleptic Gregorian calendar.
struct UtcDateTime {
  int year = 2000;      // 1800-01-02 to 2399-12-31 once checked by makeInstant
  int month = 1;        // 1..12
  int day = 1;          // 1..days in the month
  int hour = 0;         // 0..23
  int minute = 0;       // 0..59
  double second = 0.0;  // 0 <= second < 60, or < 61 in a leap second
};

// A UTC time as a count of seconds from 2000-01-01 00:00:00 UTC, as a clock
// shows them: 86 400 to every day, a leap second not counted (see
// utcSecondsOf). The form in which times are subtracted and moved, e.g. the
// fix's run from one sight to the next.
using UtcSeconds = double;

// Where TT − UTC came from.
enum class TtSource {
  leapSecondTable,     // TAI − UTC from the leap-second table + 32.184 s: exact
  lastLeapSecondHeld,  // after the table's end: its last TAI − UTC is taken to hold
  deltaTModel,         // before 1960, when there was no UTC: TT − UT from a ΔT model
};

// One instant, with everything the engine needs to know about its time scales.
struct Instant {
  UtcDateTime utc;  // as given
  double utcJulianDay =
      0;  // UTC as a Julian day, the clock's seconds from 0h (a leap second runs on)
  double ut1MinusUtcS = 0;  // UT1 − UTC in seconds, |x| <= 0.9; 0 when not known
  double ttMinusUtcS = 0;   // TT − UTC in seconds (69.184 s from 2017 on)
  TtSource ttSource = TtSource::leapSecondTable;

  // UT1 as a Julian day: the Earth's rotation angle and the GHA of Aries.
  double ut1JulianDay() const { return utcJulianDay + ut1MinusUtcS / 86400.0; }
  // TT as a Julian day: the bodies' positions.
  double ttJulianDay() const { return utcJulianDay + ttMinusUtcS / 86400.0; }
};

// Reads an ISO 8601 UTC time: YYYY-MM-DDTHH:MM[:SS[.fff]]Z (a space may stand
// for the T; the Z may be left out or written +00:00). Checks the calendar and
// the clock ranges; second 60 is accepted (a leap second). A failure's reason
// is what was expected, e.g. "an ISO 8601 UTC time such as 2026-12-24T18:30:15Z".
Result<UtcDateTime> parseUtcTime(std::string_view text);

// Reads a date, YYYY-MM-DD, as the instant 00:00:00 UTC of that day.
Result<UtcDateTime> parseUtcDate(std::string_view text);

// The Instant for a UTC time and the navigator's UT1 − UTC (seconds, |dut1| <= 0.9).
// Fails for a date outside the ephemeris (1800-01-02 to 2399-12-31) or a dut1
// beyond 0.9 s, the reason saying what was expected ("a date from 1800-01-02
// to 2399-12-31"). Pure: the leap-second table is compiled into the program.
Result<Instant> makeInstant(const UtcDateTime& utc, double ut1MinusUtcS = 0.0);

// `date` (its time of day ignored) at `secondsOfDay` of UTC, 0 <= secondsOfDay < 86400,
// split into hour, minute and second; the split is held inside 23:59:59.999999999.
// The one split of a day into the clock's hours, minutes and seconds.
UtcDateTime atSecondsOfDay(const UtcDateTime& date, double secondsOfDay);

// The same time of day `days` days later (earlier when negative).
UtcDateTime addDays(const UtcDateTime& t, long days);

// Days from the date of `from` to the date of `to` (times of day ignored).
long daysBetween(const UtcDateTime& from, const UtcDateTime& to);

// A civil time as UtcSeconds. The leap second is dealt with here, and only
// here: a count without leap seconds has no place for 23:59:60.x, so such a
// time is held at 23:59:59.999999999, the last instant of the count's day (a
// sight log's clock, and the almanac's hour after hour, run on that count).
UtcSeconds utcSecondsOf(const UtcDateTime& t);

// UtcSeconds as a civil date and time (never inside a leap second).
UtcDateTime utcDateTimeAt(UtcSeconds seconds);

// The same instant moved by a number of seconds of UTC (ignoring a leap second
// within the step); offsets are worked out again for the new time.
Result<Instant> addSeconds(const Instant& from, double seconds);

// The three forms of a time that a user meets. Each rounds once, in the last
// digit shown, and carries into the minute, hour and day; a time in the
// almanac's last second is never carried into 2400-01-01, which it refuses,
// but cut to the last digit shown.
//
// ISO 8601 with Z, seconds to the given number of decimals (0 to 9):
// 2026-12-24T18:30:15Z (GPX, to the second); a leap second shows as 23:59:60.
std::string formatUtc(const UtcDateTime& utc, int secondDecimals = 0);

// ISO 8601 with Z and every decimal of the second that the time holds (the
// fewest, up to 9, that read back as the same figure): CSV and JSON, e.g.
// 2026-12-24T18:30:15.25Z.
std::string formatUtcInFull(const UtcDateTime& utc);
std::string formatUtcInFull(UtcSeconds seconds);

// The form of a text report, to the whole second: "2026-06-22 04:22:30 UTC".
std::string formatUtcText(const UtcDateTime& utc);
std::string formatUtcText(UtcSeconds seconds);

// A zone description as a navigator writes it, west positive (ZT + ZD = UT):
// "+9", "-10", "-5:30", "0".
std::string zoneDescriptionText(double zoneHours);

}  // namespace tabrelix::almanac
