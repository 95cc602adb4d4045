#include "almanac/place_phenomena.h"

#include <cmath>
#include <vector>

namespace tabrelix::almanac {

namespace {

// The event of the zone day [startSec, startSec + 1 day) from the events of
// the UT days that overlap it (the page of each, its midnight): the first
// that falls in the zone day; all day above or below when every page says so.
PlaceEvent inZoneDay(const std::vector<std::pair<UtcSeconds, DayEvent>>& events,
                     UtcSeconds startSec) {
  PlaceEvent out;
  bool allAbove = true, allBelow = true;
  for (const auto& [midnightSec, e] : events) {
    allAbove = allAbove && e.kind == DayEvent::Kind::allAbove;
    allBelow = allBelow && e.kind == DayEvent::Kind::allBelow;
    if (e.kind != DayEvent::Kind::at) continue;
    const UtcSeconds at = midnightSec + e.hoursUt * 3600.0;
    if (at < startSec || at >= startSec + 86400.0) continue;
    if (out.kind != DayEvent::Kind::at || at < out.atSec) out = {DayEvent::Kind::at, at};
  }
  if (out.kind != DayEvent::Kind::at && allAbove) out.kind = DayEvent::Kind::allAbove;
  if (out.kind != DayEvent::Kind::at && allBelow) out.kind = DayEvent::Kind::allBelow;
  return out;
}

}  // namespace

double nauticalZoneHours(double longitudeDeg) {
  const double zone = -std::round(longitudeDeg / 15.0);
  return zone == -12.0 ? 12.0 : zone + 0.0;  // 180° is zone +12 (and -0 is 0)
}

Result<PlacePhenomena> phenomenaAtPlace(const Almanac& almanac, const UtcDateTime& zoneDate,
                                        double ut1MinusUtcS, double latitudeDeg,
                                        double longitudeDeg, double zoneHours) {
  UtcDateTime midnight = zoneDate;
  midnight.hour = midnight.minute = 0;
  midnight.second = 0;
  const UtcSeconds startSec = utcSecondsOf(midnight) + zoneHours * 3600.0;
  // The UT days the zone day overlaps: one, or two.
  std::vector<std::pair<UtcSeconds, Phenomena>> days;
  const UtcSeconds firstDay = std::floor(startSec / 86400.0) * 86400.0;
  for (UtcSeconds day = firstDay; day < startSec + 86400.0; day += 86400.0) {
    const auto page = dailyPage(almanac, utcDateTimeAt(day), ut1MinusUtcS, {});
    if (!page) return Failure{page.reason()};
    days.emplace_back(day, phenomenaAt(*page, latitudeDeg, longitudeDeg));
  }
  PlacePhenomena out;
  out.zoneDate = midnight;
  out.latitudeDeg = latitudeDeg;
  out.longitudeDeg = longitudeDeg;
  out.zoneHours = zoneHours;
  const auto pick = [&](DayEvent Phenomena::*event) {
    std::vector<std::pair<UtcSeconds, DayEvent>> events;
    for (const auto& [day, ph] : days) events.emplace_back(day, ph.*event);
    return inZoneDay(events, startSec);
  };
  out.nauticalTwilightBegins = pick(&Phenomena::nauticalTwilightBegins);
  out.civilTwilightBegins = pick(&Phenomena::civilTwilightBegins);
  out.sunrise = pick(&Phenomena::sunrise);
  out.sunset = pick(&Phenomena::sunset);
  out.civilTwilightEnds = pick(&Phenomena::civilTwilightEnds);
  out.nauticalTwilightEnds = pick(&Phenomena::nauticalTwilightEnds);
  out.moonrise = pick(&Phenomena::moonrise);
  out.moonset = pick(&Phenomena::moonset);
  return out;
}

}  // namespace tabrelix::almanac
