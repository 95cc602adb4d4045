/*
 * Supplies momentAtMovingDr with a Newton step: the Sun's altitude now and a minute later give a
 * rate, and the altitude still to go divided by that rate gives the seconds to move. Failures from
 * the almanac pass out through the same Result and end the search.
 */
#include "ship/sun_at_altitude.h"

#include <cmath>

#include "ship/horizon.h"

namespace tabrelix::ship {

namespace {

// The almanac's Sun seen from `position` at `atSec`: its altitude, degrees.
Result<double> sunAltitudeDeg(const almanac::Almanac& almanac, double dut1Sec,
                              almanac::UtcSeconds atSec, const ship::GeoPoint& position) {
  const auto instant = almanac::makeInstant(almanac::utcDateTimeAt(atSec), dut1Sec);
  if (!instant) return Failure{instant.reason()};
  const auto place = almanac.skyAt(*instant).placeWithoutRates(almanac::sun);
  if (!place) return Failure{place.reason()};
  return horizonPlace(place->ghaDeg, place->decDeg, position).altitudeDeg;
}

// A trial is never moved by more than two hours, so that a guess far off
// cannot leap past the day.
constexpr double longestStepSec = 7200.0;

}  // namespace

Result<ship::MomentAtDr> sunAtAltitude(const almanac::Almanac& almanac, double dut1Sec,
                                       const ship::Track& track, almanac::UtcSeconds guessSec,
                                       double targetDeg, HorizonEvent event) {
  return ship::momentAtMovingDr(
      track, guessSec, [&](almanac::UtcSeconds at, const ship::GeoPoint& p) -> Result<double> {
        const auto now = sunAltitudeDeg(almanac, dut1Sec, at, p);
        // The ship is carried along the minute too, so the rate includes her own motion.
        const auto later =
            sunAltitudeDeg(almanac, dut1Sec, at + 60.0, ship::positionAt(track, at + 60.0));
        if (!now) return Failure{now.reason()};
        if (!later) return Failure{later.reason()};
        const double rateDegPerSec = (*later - *now) / 60.0;
        // A rate of exactly 0 counts as wrong for both events, which also keeps it out of the
        // division below.
        const bool wrongWay =
            event == HorizonEvent::rising ? rateDegPerSec <= 0 : rateDegPerSec >= 0;
        if (wrongWay) return Failure{"the Sun does not cross the horizon that way that day"};
        // With a target of -6, a Sun at -5 and a rate of -0.004, the step is -1 / -0.004 = 250 s
        // later.
        const double step = (targetDeg - *now) / rateDegPerSec;
        return std::fabs(step) > longestStepSec ? std::copysign(longestStepSec, step) : step;
      });
}

}  // namespace tabrelix::ship
