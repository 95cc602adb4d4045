#pragma once

#include "almanac/almanac.h"
#include "almanac/daily_page.h"
#include "almanac/time.h"
#include "core/result.h"

// Rising, setting and twilight at one place, in UT and in the zone time a
// ship keeps there: the printed almanac gives them in local mean time at a
// latitude, and every navigator then goes on to the ship's longitude and
// zone time by hand. Here each is found where it happens: the body's altitude
// crossing its limit at that latitude and longitude, within the zone day.
namespace tabrelix::almanac {

// One phenomenon at the place, or why there is none in the zone day.
struct PlaceEvent {
  DayEvent::Kind kind = DayEvent::Kind::none;
  UtcSeconds atSec = 0;  // UTC, when kind is at
};

struct PlacePhenomena {
  UtcDateTime zoneDate;                      // the day asked for, by the zone's clock
  double latitudeDeg = 0, longitudeDeg = 0;  // N and E positive
  double zoneHours = 0;                      // ZD: ZT + ZD = UT
  PlaceEvent nauticalTwilightBegins, civilTwilightBegins, sunrise, sunset, civilTwilightEnds,
      nauticalTwilightEnds, moonrise, moonset;
};

// The zone description of the nautical time zone a longitude lies in: the
// zones are 15° wide, centred on the meridians of whole hours, west positive
// (+9 at 140°W, -10 at 150°E, +12 at 180°).
double nauticalZoneHours(double longitudeDeg);

// The phenomena of the zone day `zoneDate` (its time of day ignored) at the
// place, in zone `zoneHours`; `ut1MinusUtcS` is UT1 − UTC. The zone day runs
// from its midnight by the zone's clock, so its UTC may lie on the date
// before or after.
Result<PlacePhenomena> phenomenaAtPlace(const Almanac& almanac, const UtcDateTime& zoneDate,
                                        double ut1MinusUtcS, double latitudeDeg,
                                        double longitudeDeg, double zoneHours);

}  // namespace tabrelix::almanac
