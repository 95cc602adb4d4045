#include "daysights/polaris_sight.h"

#include "almanac/bodies.h"
#include "daysights/body_in_sky.h"

namespace tabrelix::daysights {

Result<PolarisSky> polarisAt(const almanac::Almanac& almanac, double dut1Sec,
                             almanac::UtcSeconds atSec) {
  const auto instant = instantAt(atSec, dut1Sec);
  if (!instant) return Failure{instant.reason()};
  const auto place = almanac.skyAt(*instant).placeWithoutRates(*almanac::findBody("Polaris"));
  if (!place) return Failure{place.reason()};
  return PolarisSky{{place->shaDeg, place->decDeg}, place->ghaAriesDeg};
}

Result<fix::PolarisLatitude> polarisLatitudeAt(const almanac::Almanac& almanac, double dut1Sec,
                                               double hoDeg, almanac::UtcSeconds atSec,
                                               double lonDeg) {
  const auto now = polarisAt(almanac, dut1Sec, atSec);
  if (!now) return Failure{now.reason()};
  almanac::UtcDateTime middle = almanac::utcDateTimeAt(atSec);
  middle = {middle.year, 7, 1, 0, 0, 0.0};
  const auto mean = polarisAt(almanac, dut1Sec, almanac::utcSecondsOf(middle));
  if (!mean) return Failure{mean.reason()};
  return fix::polarisLatitude(hoDeg, now->ghaAriesDeg, lonDeg, now->place, mean->place);
}

}  // namespace tabrelix::daysights
