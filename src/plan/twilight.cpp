#include "plan/twilight.h"

#include "almanac/rise_set.h"
#include "ship/sun_through_day.h"

namespace tabrelix::plan {

Result<TwilightTimes> twilightOf(const almanac::Almanac& almanac, double dut1Sec,
                                 const ship::Track& track, TwilightPart part,
                                 const almanac::UtcDateTime& localDate) {
  almanac::UtcDateTime midnight = localDate;
  midnight.hour = midnight.minute = 0;
  midnight.second = 0;
  // The local day by the ship's mean time at the DR: midnight there is
  // λ/15 hours before Greenwich's for a longitude east.
  const almanac::UtcSeconds dayStart =
      almanac::utcSecondsOf(midnight) - track.dr.lonDeg / 15.0 * 3600.0;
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
