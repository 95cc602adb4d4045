#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "almanac/almanac.h"
#include "core/result.h"

// The almanac's daily page for one UTC date: the hourly figures, the stars,
// the meridian passages and the times of rising, setting and twilight.
namespace tabrelix::almanac {

inline constexpr int pageHours = 24;

// One body hour by hour, 00h to 24h (the 25th entry is 00h of the next day).
struct HourlyBody {
  Body body;
  std::array<double, pageHours + 1> ghaDeg{};   // [0, 360)
  std::array<double, pageHours + 1> decDeg{};   // north positive
  std::array<double, pageHours + 1> vArcmin{};  // Moon: v of each hour (to the next); others 0
  std::array<double, pageHours + 1>
      dArcmin{};  // Moon: d of each hour (to the next, + north); others 0
  std::array<double, pageHours + 1> hpArcmin{};  // horizontal parallax of each hour (0 for Aries)
  double meanVArcminPerHour =
      0;  // the page's v: mean excess of the hourly GHA change over the adopted rate
  double meanDArcminPerHour = 0;  // the page's d: mean hourly change of Dec, + north
  double semiDiameterArcmin = 0;  // at 12h
};

// A star's place for the page, at 12h UT.
struct PageStar {
  Body body;
  double shaDeg = 0;
  double decDeg = 0;
};

// A time of the day in UT, or why there is none.
struct DayEvent {
  enum class Kind {
    at,        // the event happens at `hoursUt`
    none,      // not on this day (it happens the day before or after)
    allAbove,  // the body (or the twilight's sun) stays above the limit all day
    allBelow,  // stays below it all day
  };
  Kind kind = Kind::none;
  double hoursUt = 0;  // 0 <= hoursUt < 24 when kind is at
};

// Rising, setting and twilight at one latitude, for an observer on the
// Greenwich meridian (times are UT; elsewhere they are local mean time to
// within a minute or two, the Moon's less closely).
struct Phenomena {
  double latitudeDeg = 0;
  DayEvent nauticalTwilightBegins, civilTwilightBegins, sunrise, sunset, civilTwilightEnds,
      nauticalTwilightEnds, moonrise, moonset;
};

// When a body crosses the Greenwich meridian.
struct MeridianPassage {
  DayEvent upper;
  DayEvent lower;
};

struct DailyPage {
  UtcDateTime date;  // 00:00 UTC of the page's day
  Instant midnight;  // the instant of 00h, with the offsets that apply on the day
  HourlyBody aries, sun, moon;
  std::array<HourlyBody, 4> planets;  // Venus, Mars, Jupiter, Saturn
  std::vector<PageStar> stars;        // the 58, alphabetically
  MeridianPassage sunPassage, moonPassage, ariesPassage;
  std::array<MeridianPassage, 4> planetPassages;
  std::vector<Phenomena> phenomena;  // one per latitude asked for, in that order
  // The equation of time at 00h and 12h, minutes of time: apparent less mean
  // solar time, + when the Sun crosses the meridian before 12h of mean time.
  std::array<double, 2> equationOfTimeMin{};
  double moonAgeDays = 0;      // at 12h: days since the last new Moon (conjunction in longitude)
  double moonLitFraction = 0;  // at 12h: 0 new, 1 full
  bool moonWaxing = true;      // at 12h: the lit part growing (new to full)
};

// The equation of time, minutes of time, from the Sun's GHA `sunGhaDeg` at
// `hoursUt` of the day: apparent less mean solar time.
double equationOfTimeMin(double sunGhaDeg, double hoursUt);

// Rising, setting and twilights at `latitudeDeg` on the meridian
// `longitudeDeg` (east positive) in the page's UT day; on the Greenwich
// meridian (0) the UT of each is its local mean time at any longitude, as the
// printed page gives it.
Phenomena phenomenaAt(const DailyPage& page, double latitudeDeg, double longitudeDeg = 0);

// The almanac's own column of latitudes for rising and setting: 72° N to 60° S.
std::span<const double> almanacLatitudesDeg();

// The daily page of `date` (its time of day is ignored) with UT1 − UTC
// `ut1MinusUtcS`, and the phenomena at each of `latitudesDeg` (north +).
Result<DailyPage> dailyPage(const Almanac& almanac, const UtcDateTime& date, double ut1MinusUtcS,
                            std::span<const double> latitudesDeg);

}  // namespace tabrelix::almanac
