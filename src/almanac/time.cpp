#include "almanac/time.h"

#include <erfa.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace tabrelix::almanac {

namespace {

constexpr std::string_view timeExpected =
    "an ISO 8601 UTC time such as 2026-12-24T18:30:15Z (seconds optional, fractions allowed)";
constexpr std::string_view dateExpected = "a date such as 2026-12-24 (YYYY-MM-DD)";
constexpr std::string_view rangeExpected =
    "a date from 1800-01-02 to 2399-12-31 (the ephemeris' range)";
constexpr int firstYear = 1800;
constexpr int lastYear = 2399;
constexpr double secondsPerDay = 86400.0;

// The second of a clock that counts no leap second: 23:59:60.x, which has no
// place on it, is held at 23:59:59.999999999, the last instant of its day.
// This is the one place where a leap second meets a count of seconds.
double clockSecond(double second) {
  return std::min(second, 59.999999999);
}

// The civil date of a time, as <chrono> counts it.
std::chrono::year_month_day calendarDate(const UtcDateTime& t) {
  return std::chrono::year_month_day{std::chrono::year{t.year},
                                     std::chrono::month{static_cast<unsigned>(t.month)},
                                     std::chrono::day{static_cast<unsigned>(t.day)}};
}

// Days from 1970-01-01 to the date of `t` (negative before it).
long daysFromEpoch(const UtcDateTime& t) {
  return std::chrono::sys_days{calendarDate(t)}.time_since_epoch().count();
}

// The date (at 0h) `days` after 1970-01-01.
UtcDateTime dateOfDay(long days) {
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
  return {static_cast<int>(date.year()),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())),
          0,
          0,
          0.0};
}

// Julian day at 0h of 1970-01-01.
constexpr double julianDayOfUnixEpoch = 2440587.5;
// Days from 1970-01-01 to 2000-01-01, where UtcSeconds count from.
constexpr long daysTo2000 = 10957;

// A cursor over the typed text.
struct Scanner {
  std::string_view text;
  std::size_t at = 0;

  bool done() const { return at == text.size(); }
  // Takes exactly `count` decimal digits as a number.
  bool digits(int count, int& value) {
    value = 0;
    for (int i = 0; i < count; ++i) {
      if (at >= text.size() || text[at] < '0' || text[at] > '9') return false;
      value = value * 10 + (text[at++] - '0');
    }
    return true;
  }
  // Takes `c` if it is next.
  bool take(char c) {
    if (at < text.size() && text[at] == c) return ++at, true;
    return false;
  }
  // Takes one of the characters of `set` if it is next.
  bool takeAny(std::string_view set) {
    if (at < text.size() && set.find(text[at]) != std::string_view::npos) return ++at, true;
    return false;
  }
};

// Reads YYYY-MM-DD and checks the day against the month.
bool readDate(Scanner& in, UtcDateTime& t) {
  if (!in.digits(4, t.year) || !in.take('-') || !in.digits(2, t.month) || !in.take('-') ||
      !in.digits(2, t.day))
    return false;
  return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && calendarDate(t).ok();
}

// Reads ".fff" after whole seconds, added to t.second: any number of
// digits (a spreadsheet writes fifteen), those below a nanosecond read and
// let go. The digits kept are counted as a whole number and divided once,
// so that the fraction is the double nearest what was typed and is written
// back as typed.
bool readFraction(Scanner& in, UtcDateTime& t) {
  if (!in.takeAny(".,")) return true;
  long long units = 0;
  double perSecond = 1;
  int count = 0;
  while (!in.done() && in.text[in.at] >= '0' && in.text[in.at] <= '9') {
    if (++count <= 9) {
      units = units * 10 + (in.text[in.at] - '0');
      perSecond *= 10;
    }
    ++in.at;
  }
  t.second += static_cast<double>(units) / perSecond;
  return count > 0;
}

// Reads HH:MM[:SS[.fff]] and checks the clock ranges (second 60 only at 23:59).
bool readClock(Scanner& in, UtcDateTime& t) {
  if (!in.digits(2, t.hour) || !in.take(':') || !in.digits(2, t.minute)) return false;
  if (in.take(':')) {
    int whole = 0;
    if (!in.digits(2, whole)) return false;
    t.second = whole;
    if (!readFraction(in, t)) return false;
  }
  if (t.hour > 23 || t.minute > 59) return false;
  if (t.second >= 60 && !(t.hour == 23 && t.minute == 59 && t.second < 61)) return false;
  return true;
}

// Reads the UTC designator: Z, +00:00 or -00:00 (or nothing).
bool readZone(Scanner& in) {
  if (in.takeAny("Zz")) return true;
  if (in.takeAny("+-")) {
    int hours = 0;
    int minutes = 0;
    if (!in.digits(2, hours)) return false;
    in.take(':');
    if (!in.digits(2, minutes)) return false;
    return hours == 0 && minutes == 0;
  }
  return true;
}

// TT − UT1 in seconds before there was UTC (1800 to 1960), from the ΔT
// polynomials fitted to the historical record (good to about a second), at a
// decimal year.
// Source: F. Espenak and J. Meeus, Five Millennium Canon of Solar Eclipses:
// −1999 to +3000 (NASA Technical Publication TP-2006-214141, 2006), the
// polynomial expressions for ΔT, one for each span of years below.
double deltaTBefore1960S(double year) {
  if (year < 1860) {
    const double t = year - 1800;
    return 13.72 - 0.332447 * t + 0.0068612 * t * t + 0.0041116 * std::pow(t, 3) -
           0.00037436 * std::pow(t, 4) + 0.0000121272 * std::pow(t, 5) -
           0.0000001699 * std::pow(t, 6) + 0.000000000875 * std::pow(t, 7);
  }
  if (year < 1900) {
    const double t = year - 1860;
    return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * std::pow(t, 3) -
           0.0004473624 * std::pow(t, 4) + std::pow(t, 5) / 233174;
  }
  if (year < 1920) {
    const double t = year - 1900;
    return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * std::pow(t, 3) -
           0.000197 * std::pow(t, 4);
  }
  if (year < 1941) {
    const double t = year - 1920;
    return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * std::pow(t, 3);
  }
  const double t = year - 1950;
  return 29.07 + 0.407 * t - t * t / 233 + std::pow(t, 3) / 2547;
}

// The clock time as a fraction of a day of `dayLengthS` seconds.
double dayFraction(const UtcDateTime& t, double dayLengthS) {
  return (t.hour * 3600.0 + t.minute * 60.0 + t.second) / dayLengthS;
}

}  // namespace

Result<UtcDateTime> parseUtcTime(std::string_view text) {
  Scanner in{text};
  UtcDateTime t;
  if (readDate(in, t) && in.takeAny("Tt ") && readClock(in, t) && readZone(in) && in.done())
    return t;
  return Failure{std::string(timeExpected)};
}

Result<UtcDateTime> parseUtcDate(std::string_view text) {
  Scanner in{text};
  UtcDateTime t;
  if (readDate(in, t) && in.done()) return t;
  return Failure{std::string(dateExpected)};
}

Result<Instant> makeInstant(const UtcDateTime& utc, double ut1MinusUtcS) {
  if (!(std::fabs(ut1MinusUtcS) <= 0.9))
    return Failure{"a UT1 - UTC of at most 0.9 seconds either way"};
  // The ephemeris files begin during 1800-01-01; the first day kept whole is the next.
  if (utc.year < firstYear || utc.year > lastYear ||
      (utc.year == firstYear && utc.month == 1 && utc.day == 1))
    return Failure{std::string(rangeExpected)};
  Instant i;
  i.utc = utc;
  i.ut1MinusUtcS = ut1MinusUtcS;
  const double dayStartJd = julianDayOfUnixEpoch + static_cast<double>(daysFromEpoch(utc));
  if (utc.year < 1960) {
    if (utc.second >= 60)
      return Failure{"a second below 60 (there were no leap seconds before 1972)"};
    i.utcJulianDay = dayStartJd + dayFraction(utc, 86400.0);
    const double dayOfYear =
        static_cast<double>(daysBetween(UtcDateTime{utc.year, 1, 1, 0, 0, 0.0}, utc));
    const bool leapYear = std::chrono::year{utc.year}.is_leap();
    const double decimalYear =
        utc.year + (dayOfYear + dayFraction(utc, 86400.0)) / (leapYear ? 366 : 365);
    i.ttMinusUtcS = deltaTBefore1960S(decimalYear) + ut1MinusUtcS;  // TT = UT1 + ΔT
    i.ttSource = TtSource::deltaTModel;
    return i;
  }
  // The length of this UTC day: TAI − UTC at its end less at its start.
  double taiMinusUtcStart = 0;
  double taiMinusUtcEnd = 0;
  const int status = eraDat(utc.year, utc.month, utc.day, 0.0, &taiMinusUtcStart);
  const UtcDateTime next = addDays(utc, 1);
  eraDat(next.year, next.month, next.day, 0.0, &taiMinusUtcEnd);
  const double leap = std::round(taiMinusUtcEnd - taiMinusUtcStart);
  const double dayLengthS = 86400.0 + (utc.year >= 1972 ? leap : 0.0);
  if (utc.second >= 60 && dayLengthS < 86401.0)
    return Failure{"a second below 60 (second 60 only ends a day with a leap second)"};
  // The clock's seconds counted on from the day's start: within a leap second
  // this runs into the next day's first second, which with the day's own
  // TAI − UTC is the true instant for TT, and for UT1 with the UT1 − UTC of
  // before the leap. (Stretching the day over 86401 s would set every hour
  // of it up to half a second early, 0.12' of GHA at noon.)
  const double fraction = dayFraction(utc, 86400.0);
  double taiMinusUtc = 0;
  eraDat(utc.year, utc.month, utc.day, std::min(fraction, 1.0), &taiMinusUtc);
  i.utcJulianDay = dayStartJd + fraction;
  // TT − TAI = 32.184 s by definition (IAU 1991, Resolution A4); TAI − UTC
  // from ERFA's eraDat, the leap seconds announced in the IERS's Bulletin C.
  i.ttMinusUtcS = taiMinusUtc + 32.184;
  i.ttSource = status == 1 ? TtSource::lastLeapSecondHeld : TtSource::leapSecondTable;
  return i;
}

UtcDateTime atSecondsOfDay(const UtcDateTime& date, double secondsOfDay) {
  UtcDateTime t{date.year, date.month, date.day, 0, 0, 0.0};
  double rest = secondsOfDay;
  t.hour = static_cast<int>(rest / 3600.0);
  rest -= t.hour * 3600.0;
  t.minute = static_cast<int>(rest / 60.0);
  t.second = rest - t.minute * 60.0;
  if (t.hour > 23) t.hour = 23;
  if (t.minute > 59) t.minute = 59;
  t.second = clockSecond(t.second);
  return t;
}

UtcDateTime addDays(const UtcDateTime& t, long days) {
  UtcDateTime later = dateOfDay(daysFromEpoch(t) + days);
  later.hour = t.hour;
  later.minute = t.minute;
  later.second = t.second;
  return later;
}

long daysBetween(const UtcDateTime& from, const UtcDateTime& to) {
  return daysFromEpoch(to) - daysFromEpoch(from);
}

UtcSeconds utcSecondsOf(const UtcDateTime& t) {
  const double days = static_cast<double>(daysFromEpoch(t) - daysTo2000);
  return days * secondsPerDay + t.hour * 3600.0 + t.minute * 60.0 + clockSecond(t.second);
}

UtcDateTime utcDateTimeAt(UtcSeconds seconds) {
  const double dayCount = std::floor(seconds / secondsPerDay);
  return atSecondsOfDay(dateOfDay(static_cast<long>(dayCount) + daysTo2000),
                        seconds - dayCount * secondsPerDay);
}

Result<Instant> addSeconds(const Instant& from, double seconds) {
  // Worked within the day, where a double holds the seconds finely.
  const double secondsOfDay =
      from.utc.hour * 3600.0 + from.utc.minute * 60.0 + clockSecond(from.utc.second) + seconds;
  const double dayShift = std::floor(secondsOfDay / secondsPerDay);
  if (!(std::fabs(dayShift) < 1e6)) return Failure{std::string(rangeExpected)};
  return makeInstant(atSecondsOfDay(addDays(from.utc, static_cast<long>(dayShift)),
                                    secondsOfDay - dayShift * secondsPerDay),
                     from.ut1MinusUtcS);
}

namespace {

// The fewest decimals, up to 9, of `value` whose rounding reads back as
// `value` itself: 5.25 gives 2, 5.1 (held as 5.0999999999999996) gives 1.
int decimalsHeld(double value) {
  const double whole = std::floor(value);
  double scale = 1;
  for (int decimals = 0; decimals < 9; ++decimals, scale *= 10)
    if (whole + std::round((value - whole) * scale) / scale == value) return decimals;
  return 9;
}

}  // namespace

namespace {

// The whole number `n` (0 or more) in decimal, at least `width` digits, as
// "%0*lld" writes it.
void appendPadded(std::string& out, long long n, int width) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  for (auto shown = end - digits; shown < width; ++shown) out += '0';
  out.append(digits, end);
}

}  // namespace

std::string formatUtc(const UtcDateTime& utc, int secondDecimals) {
  secondDecimals = std::clamp(secondDecimals, 0, 9);
  const long long scale = std::llround(std::pow(10.0, secondDecimals));
  // Round once in the finest unit shown, then split and carry into the day.
  const long long unitsPerMinute = 60 * scale;
  long day = daysFromEpoch(utc);
  int showHour = 0, showMinute = 0;
  long long secondUnits = 0;
  const long long leapUnits = std::llround(utc.second * static_cast<double>(scale));
  if (utc.second >= 60.0 && leapUnits < 61 * scale) {
    showHour = 23;  // inside a leap second: 23:59:60.x
    showMinute = 59;
    secondUnits = leapUnits;
  } else {
    long long units =
        std::llround((utc.hour * 3600.0 + utc.minute * 60.0 + std::min(utc.second, 60.0)) *
                     static_cast<double>(scale));
    const long long perDay = 1440 * unitsPerMinute;
    if (units >= perDay) {
      if (utc.year == lastYear && utc.month == 12 && utc.day == 31) {
        units = perDay - 1;  // cut, not carried into a year the almanac refuses
      } else {
        units -= perDay;
        ++day;
      }
    }
    showHour = static_cast<int>(units / (60 * unitsPerMinute));
    showMinute = static_cast<int>(units / unitsPerMinute % 60);
    secondUnits = units % unitsPerMinute;
  }
  const UtcDateTime date = dateOfDay(day);
  if (date.year < 0 || date.year > 9999) {
    char buffer[64];
    if (secondDecimals == 0)
      std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02lldZ", date.year,
                    date.month, date.day, showHour, showMinute, secondUnits);
    else
      std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02lld.%0*lldZ", date.year,
                    date.month, date.day, showHour, showMinute, secondUnits / scale, secondDecimals,
                    secondUnits % scale);
    return buffer;
  }
  // Written digit by digit, as the formats above write them, without the
  // cost of a formatted print (a fix of a million sights writes millions).
  std::string text;
  text.reserve(32);
  appendPadded(text, date.year, 4);
  text += '-';
  appendPadded(text, date.month, 2);
  text += '-';
  appendPadded(text, date.day, 2);
  text += 'T';
  appendPadded(text, showHour, 2);
  text += ':';
  appendPadded(text, showMinute, 2);
  text += ':';
  appendPadded(text, secondUnits / scale, 2);
  if (secondDecimals != 0) {
    text += '.';
    appendPadded(text, secondUnits % scale, secondDecimals);
  }
  text += 'Z';
  return text;
}

std::string formatUtcInFull(const UtcDateTime& utc) {
  return formatUtc(utc, decimalsHeld(utc.second));
}

std::string formatUtcInFull(UtcSeconds seconds) {
  return formatUtc(utcDateTimeAt(seconds), decimalsHeld(seconds));
}

std::string formatUtcText(const UtcDateTime& utc) {
  std::string text = formatUtc(utc, 0);
  text[10] = ' ';
  text.back() = ' ';
  return text + "UTC";
}

std::string formatUtcText(UtcSeconds seconds) {
  return formatUtcText(utcDateTimeAt(seconds));
}

std::string zoneDescriptionText(double zoneHours) {
  if (zoneHours == 0) return "0";
  const long minutes = std::lround(std::fabs(zoneHours) * 60.0);
  std::string text = (zoneHours < 0 ? "-" : "+") + std::to_string(minutes / 60);
  if (minutes % 60 != 0) text += (minutes % 60 < 10 ? ":0" : ":") + std::to_string(minutes % 60);
  return text;
}

}  // namespace tabrelix::almanac
