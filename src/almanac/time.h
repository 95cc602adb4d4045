#pragma once

#include <optional>
#include <string>
#include <string_view>

// Time as the almanac reads it: a UTC instant, with the offsets to UT1 (which
// turns the Earth) and to TT (which moves the bodies) that apply at it. A time
// is parsed once, at the edge, and handed to the engine as an Instant.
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

// A time read from text, or what was expected when it could not be read.
struct TimeReading {
  std::optional<UtcDateTime> time;
  std::string
      expected;  // set when time is empty, e.g. "an ISO 8601 UTC time such as 2026-12-24T18:30:15Z"
};

// An Instant, or why none can be made from the given time.
struct InstantResult {
  std::optional<Instant> instant;
  std::string error;  // set when instant is empty, e.g. "a date from 1800-01-02 to 2399-12-31"
};

// Reads an ISO 8601 UTC time: YYYY-MM-DDTHH:MM[:SS[.fff]]Z (a space may stand
// for the T; the Z may be left out or written +00:00). Checks the calendar and
// the clock ranges; second 60 is accepted (a leap second).
TimeReading parseUtcTime(std::string_view text);

// Reads a date, YYYY-MM-DD, as the instant 00:00:00 UTC of that day.
TimeReading parseUtcDate(std::string_view text);

// The Instant for a UTC time and the navigator's UT1 − UTC (seconds, |dut1| <= 0.9).
// Fails for a date outside the ephemeris (1800-01-02 to 2399-12-31) or a dut1
// beyond 0.9 s. Pure: the leap-second table is compiled into the program.
InstantResult makeInstant(const UtcDateTime& utc, double ut1MinusUtcS = 0.0);

// `date` (its time of day ignored) at `secondsOfDay` of UTC, 0 <= secondsOfDay < 86400,
// split into hour, minute and second; the split is held inside 23:59:59.999999999.
UtcDateTime atSecondsOfDay(const UtcDateTime& date, double secondsOfDay);

// The same instant moved by a number of seconds of UTC (ignoring a leap second
// within the step); offsets are worked out again for the new time.
InstantResult addSeconds(const Instant& from, double seconds);

// The time as ISO 8601, seconds to the given number of decimals, e.g. 2026-12-24T18:30:15Z.
std::string formatUtc(const UtcDateTime& utc, int secondDecimals = 0);

}  // namespace tabrelix::almanac
