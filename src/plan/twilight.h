#pragma once

#include <optional>

#include "almanac/almanac.h"
#include "core/result.h"
#include "ship/dead_reckoning.h"
#include "ship/sun_through_day.h"

// Twilight at a moving ship: when the Sun's centre reaches the almanac's
// limits of sunrise or sunset and of civil and nautical twilight at the
// ship's own position at that time. Each time depends on the position and
// the position on the time, so each is iterated until it holds to the
// second. Pure apart from the almanac's reading of its files.
namespace tabrelix::plan {

enum class TwilightPart { morning, evening };

// The Sun's altitude at which sights are suggested to begin: in the evening
// when planets and the brightest stars show while the horizon is still hard
// (a little before civil twilight ends); in the morning when the horizon is
// first seen under the stars (a little after nautical twilight begins).
inline constexpr double eveningStartSunDeg = -4.0;
inline constexpr double morningStartSunDeg = -10.0;

// One moment of the twilight, or why it does not come on the day: the
// Sun's crossing of its limit (`ship::SunCrossing`'s kinds: at a time, the
// Sun above or below the limit all day, or not that way that day).
using TwilightEvent = ship::SunCrossing;

struct TwilightTimes {
  TwilightPart part = TwilightPart::evening;
  double sunriseLimitDeg = 0;  // the Sun's centre at sunrise or sunset (its semi-diameter and 34')
  TwilightEvent sun;           // sunrise (morning) or sunset (evening)
  TwilightEvent civil;         // civil twilight begins (morning) or ends (evening)
  TwilightEvent nautical;      // nautical twilight begins or ends
  TwilightEvent start;         // the suggested start of sights
  // The sight window, civil to nautical twilight, when both come.
  bool hasWindow() const {
    return civil.kind == TwilightEvent::Kind::at && nautical.kind == TwilightEvent::Kind::at;
  }
};

// The morning or evening twilight of the ship's date `localDate` (its time
// of day ignored) along `track`: the day runs from the date's midnight by the
// zone `zoneHours` the ship keeps (UTC = ZT + ZD) where one is given, else by
// the ship's mean time at the DR. `dut1Sec` is UT1 − UTC.
Result<TwilightTimes> twilightOf(const almanac::Almanac& almanac, double dut1Sec,
                                 const ship::Track& track, TwilightPart part,
                                 const almanac::UtcDateTime& localDate,
                                 const std::optional<double>& zoneHours = std::nullopt);

}  // namespace tabrelix::plan
