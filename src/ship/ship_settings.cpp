/*
 * Merges the settings of three sources field by field, turns the result into a sextant setting and
 * a track with defaults filled in, and converts between the ship's clock and UTC. shipMidnight
 * carries the shift from clock to UTC on which both noons rest, and shipDateAt applies the
 * opposite shift.
 */
#include "ship/ship_settings.h"

namespace tabrelix::ship {

namespace {

// `first`'s value where it has one, else `second`'s.
template <typename T>
std::optional<T> over(const std::optional<T>& first, const std::optional<T>& second) {
  // Presence decides, not value: a given 0 still wins over a later source.
  return first ? first : second;
}

}  // namespace

std::optional<GeoPoint> GivenSettings::dr() const {
  if (!drLatDeg || !drLonDeg) return std::nullopt;
  return GeoPoint{*drLatDeg, *drLonDeg};
}

GivenSettings optionsOverLog(const GivenSettings& options, const GivenSettings& log,
                             const GivenSettings& firstSight) {
  // Taking a pointer to member lets one lambda merge fields of different types.
  const auto merged = [&](auto field) {
    return over(options.*field, over(log.*field, firstSight.*field));
  };
  GivenSettings m;
  // Latitude and longitude merge separately, so one from the options can pair with the other from
  // the log.
  m.drLatDeg = merged(&GivenSettings::drLatDeg);
  m.drLonDeg = merged(&GivenSettings::drLonDeg);
  m.drTimeSec = merged(&GivenSettings::drTimeSec);
  // A vector cannot say it was not given, so the options' DR time decides; the first sight's
  // changes are not consulted.
  m.changes = options.drTimeSec ? options.changes : log.changes;
  m.courseDeg = merged(&GivenSettings::courseDeg);
  m.speedKn = merged(&GivenSettings::speedKn);
  m.zoneHours = merged(&GivenSettings::zoneHours);
  m.heightOfEyeM = merged(&GivenSettings::heightOfEyeM);
  m.indexErrorMin = merged(&GivenSettings::indexErrorMin);
  m.temperatureC = merged(&GivenSettings::temperatureC);
  m.pressureHpa = merged(&GivenSettings::pressureHpa);
  m.limb = merged(&GivenSettings::limb);
  m.horizon = merged(&GivenSettings::horizon);
  return m;
}

SextantSetting sextantOf(const GivenSettings& given) {
  SextantSetting s;
  // Each fallback is the member's own initial value, so the defaults stay defined in
  // SextantSetting alone.
  s.heightOfEyeM = given.heightOfEyeM.value_or(s.heightOfEyeM);
  s.indexErrorMin = given.indexErrorMin.value_or(s.indexErrorMin);
  s.temperatureC = given.temperatureC.value_or(s.temperatureC);
  s.pressureHpa = given.pressureHpa.value_or(s.pressureHpa);
  s.limb = given.limb.value_or(s.limb);
  // Kind and distance are taken together, so a distance is not paired with another source's
  // horizon.
  if (given.horizon) {
    s.horizon = given.horizon->horizon;
    s.shortHorizonNm = given.horizon->shortHorizonNm;
  }
  return s;
}

Track trackOf(const GivenSettings& given, almanac::UtcSeconds defaultTimeSec) {
  Track track;
  track.dr = given.dr().value_or(GeoPoint{});
  track.drTimeSec = given.drTimeSec.value_or(defaultTimeSec);
  track.courseDeg = given.courseDeg.value_or(0.0);
  track.speedKn = given.speedKn.value_or(0.0);
  track.changes = given.changes;
  return track;
}

almanac::UtcSeconds localMeanNoon(const almanac::UtcDateTime& date, double lonDeg) {
  // The mean Sun crosses a meridian 4 minutes (240 s) of time later for each
  // degree west.
  return shipNoon(date, lonDeg, std::nullopt);
}

almanac::UtcSeconds shipMidnight(const almanac::UtcDateTime& date, double lonDeg,
                                 const std::optional<double>& zoneHours) {
  const almanac::UtcSeconds midnight = almanac::utcSecondsOf(almanac::atSecondsOfDay(date, 0.0));
  // Zone +5 puts midnight at 05:00 UTC; without a zone, longitude -75 gives 75 * 240 = 18000 s,
  // the same 05:00.
  return zoneHours ? midnight + *zoneHours * 3600.0 : midnight - lonDeg * 240.0;
}

almanac::UtcSeconds shipNoon(const almanac::UtcDateTime& date, double lonDeg,
                             const std::optional<double>& zoneHours) {
  return shipMidnight(date, lonDeg, zoneHours) + 43200.0;
}

almanac::UtcDateTime shipDateAt(almanac::UtcSeconds atSec, double lonDeg,
                                const std::optional<double>& zoneHours) {
  // The shift must come before the time of day is dropped: 03:00 UTC in zone +5 is 22:00 of the
  // day before.
  const almanac::UtcSeconds clock =
      zoneHours ? atSec - *zoneHours * 3600.0 : atSec + lonDeg * 240.0;
  return almanac::atSecondsOfDay(almanac::utcDateTimeAt(clock), 0.0);
}

}  // namespace tabrelix::ship
