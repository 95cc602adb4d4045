/*
 * Works Polaris sights from the almanac. Each call turns UTC seconds into an instant with DUT1,
 * looks up the star there and passes a failure's reason up unchanged. The latitude is worked from
 * the star's place at the sight together with the mean place of that sight's UTC year, and the
 * tables are filled from a finished year without touching the almanac again.
 */
#include "daysights/polaris_sight.h"

#include <string>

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

Result<PolarisYear> polarisYear(const almanac::Almanac& almanac, double dut1Sec, int year) {
  // The callback can only answer with a place or nothing, so the reason for a failed month is kept
  // here for the Failure below.
  std::string fault;
  const auto monthly = fix::polarisMonthlyPlaces(
      year, [&](almanac::UtcSeconds t) -> std::optional<fix::PolarisPlace> {
        const auto sky = polarisAt(almanac, dut1Sec, t);
        if (!sky) {
          fault = sky.reason();
          return std::nullopt;
        }
        return sky->place;
      });
  if (!monthly) return Failure{fault};
  return PolarisYear{year, *monthly, fix::polarisYearMean(*monthly)};
}

Result<fix::PolarisLatitude> polarisLatitudeAt(const almanac::Almanac& almanac, double dut1Sec,
                                               double hoDeg, almanac::UtcSeconds atSec,
                                               double lonDeg) {
  const auto now = polarisAt(almanac, dut1Sec, atSec);
  if (!now) return Failure{now.reason()};
  // The year is read from the sight's own UTC time, so a sight just after midnight UTC on 1
  // January uses the new year's mean.
  const auto year = polarisYear(almanac, dut1Sec, almanac::utcDateTimeAt(atSec).year);
  if (!year) return Failure{year.reason()};
  return fix::polarisLatitude(hoDeg, now->ghaAriesDeg, lonDeg, now->place, year->mean);
}

PolarisTables polarisTables(const PolarisYear& year) {
  PolarisTables t;
  t.year = year.year;
  for (int lha = 0; lha < 360; ++lha)
    t.a0Arcmin[static_cast<std::size_t>(lha)] = fix::polarisA0Arcmin(year.mean, lha);
  for (std::size_t column = 0; column < kPolarisColumns; ++column) {
    // One middle value serves the whole column: column 12 is worked at 125°.
    const double lha = polarisColumnMiddleDeg(column);
    for (std::size_t r = 0; r < kPolarisLatitudes.size(); ++r) {
      t.a1Arcmin[column][r] = fix::polarisA1Arcmin(year.mean, lha, kPolarisLatitudes[r]);
      t.azimuthDeg[column][r] = fix::polarisAzimuthDeg(year.mean, lha, kPolarisLatitudes[r]);
    }
    // Here the month's own place is set against the mean; the other figures use the mean alone.
    for (std::size_t m = 0; m < 12; ++m)
      t.a2Arcmin[column][m] = fix::polarisA2Arcmin(year.monthly[m], year.mean, lha);
  }
  return t;
}

}  // namespace tabrelix::daysights
