#include "plan/twilight.h"

#include "almanac/rise_set.h"
#include "ship/ship_settings.h"
#include "ship/sun_through_day.h"

namespace tabrelix::plan {

Result<TwilightTimes> twilightOf(const almanac::Almanac& almanac, double dut1Sec,
                                 const ship::Track& track, TwilightPart part,
                                 const almanac::UtcDateTime& localDate,
                                 const std::optional<double>& zoneHours) {
  // The ship's day: from midnight by the zone she keeps, else by the mean
  // time at the DR (λ/15 hours before Greenwich's for a longitude east).
  const almanac::UtcSeconds dayStart = ship::shipMidnight(localDate, track.dr.lonDeg, zoneHours);
  const auto sun = ship::SunThroughDay::of(almanac, dut1Sec, track, dayStart);
  if (!sun) return Failure{sun.reason()};
  TwilightTimes times;
  times.part = part;
  const bool morning = part == TwilightPart::morning;
  const ship::HorizonEvent way = morning ? ship::HorizonEvent::rising : ship::HorizonEvent::setting;
  times.sunriseLimitDeg =
      almanac::sunriseAltitudeDeg(sun->semiDiameterArcminAt(dayStart + 43200.0));
  times.sun = sun->crossing(times.sunriseLimitDeg, way);
  times.civil = sun->crossing(almanac::civilTwilightDeg, way);
  times.nautical = sun->crossing(almanac::nauticalTwilightDeg, way);
  times.start = sun->crossing(morning ? morningStartSunDeg : eveningStartSunDeg, way);
  return times;
}

}  // namespace tabrelix::plan
