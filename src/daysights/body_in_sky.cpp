/*
 * Turns a clock time and an observer's position into a body's almanac place and its altitude and
 * azimuth. The time becomes an Instant, the almanac's sky at that Instant gives the place, and the
 * place's GHA and declination give the horizon point. The first step to fail ends the work and
 * passes its reason on.
 */
#include "daysights/body_in_sky.h"

#include "core/angles.h"

namespace tabrelix::daysights {

double signedLhaDeg(double ghaDeg, double lonDeg) {
  return normalizedSignedDeg(ghaDeg + lonDeg);
}

Result<almanac::Instant> instantAt(almanac::UtcSeconds atSec, double dut1Sec) {
  return almanac::makeInstant(almanac::utcDateTimeAt(atSec), dut1Sec);
}

Result<BodySeen> bodySeen(const almanac::Almanac& almanac, almanac::Body body,
                          almanac::UtcSeconds atSec, double dut1Sec, const ship::GeoPoint& observer,
                          bool withRates) {
  const Result<almanac::Instant> instant = instantAt(atSec, dut1Sec);
  if (!instant) return Failure{instant.reason()};
  const almanac::Sky sky = almanac.skyAt(*instant);
  const Result<almanac::BodyPlace> place =
      withRates ? sky.place(body) : sky.placeWithoutRates(body);
  if (!place) return Failure{place.reason()};
  BodySeen seen;
  seen.place = *place;
  seen.horizon = ship::horizonPlace(place->ghaDeg, place->decDeg, observer);
  return seen;
}

}  // namespace tabrelix::daysights
