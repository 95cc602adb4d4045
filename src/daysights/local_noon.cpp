#include "daysights/local_noon.h"

#include <cmath>

#include "core/angles.h"
#include "daysights/body_in_sky.h"
#include "ship/ship_settings.h"

namespace tabrelix::daysights {

namespace {

namespace engine = tabrelix::almanac;

// The Sun's hour angle at the moving DR changes by about 15° an hour, plus
// the ship's own change of longitude: the rate (degrees a second) that
// turns the hour angle left into the time left.
double hourAngleRateDegPerSec(const ship::Track& track, engine::UtcSeconds atSec) {
  const ship::GeoPoint before = ship::positionAt(track, atSec - 30.0);
  const ship::GeoPoint after = ship::positionAt(track, atSec + 30.0);
  const double shipDegPerSec = angleDifferenceDeg(after.lonDeg, before.lonDeg) / 60.0;
  return 15.0 / 3600.0 + shipDegPerSec;
}

// The Sun's altitude from the DR at `atSec`, or why not.
Result<double> altitudeAt(const engine::Almanac& almanac, double dut1Sec, const ship::Track& track,
                          engine::UtcSeconds atSec) {
  const auto seen = bodySeen(almanac, engine::sun, atSec, dut1Sec, ship::positionAt(track, atSec));
  if (!seen) return Failure{seen.reason()};
  return seen->horizon.altitudeDeg;
}

// The greatest altitude nearest the passage: from the passage uphill, a
// minute at a time, until the altitude falls (as far as half a day: near
// the pole the Sun can keep rising for hours on a ship running toward it),
// then by golden-section search to a tenth of a second within the last two
// minutes, where it rises and falls once.
Result<GreatestAltitude> greatestAltitude(const engine::Almanac& almanac, double dut1Sec,
                                          const ship::Track& track, engine::UtcSeconds passageSec,
                                          double passageAltitudeDeg) {
  constexpr double stepSec = 60.0;
  const auto later = altitudeAt(almanac, dut1Sec, track, passageSec + stepSec);
  if (!later) return Failure{later.reason()};
  const auto earlier = altitudeAt(almanac, dut1Sec, track, passageSec - stepSec);
  if (!earlier) return Failure{earlier.reason()};
  double low = passageSec - stepSec, high = passageSec + stepSec;
  GreatestAltitude greatest;
  if (*later > passageAltitudeDeg || *earlier > passageAltitudeDeg) {
    const double way = *later >= *earlier ? 1.0 : -1.0;
    double at = passageSec + way * stepSec, altitude = way > 0 ? *later : *earlier;
    while (true) {
      if (std::fabs(at - passageSec) >= greatestAltitudeSearchSec) {
        greatest.beyondSearch = true;
        break;
      }
      const auto next = altitudeAt(almanac, dut1Sec, track, at + way * stepSec);
      if (!next) return Failure{next.reason()};
      if (*next <= altitude) break;
      at += way * stepSec;
      altitude = *next;
    }
    low = at - stepSec;
    high = at + stepSec;
    if (greatest.beyondSearch) low = high = at;
  }
  const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
  double a = high - ratio * (high - low), b = low + ratio * (high - low);
  auto ha = altitudeAt(almanac, dut1Sec, track, a);
  auto hb = altitudeAt(almanac, dut1Sec, track, b);
  while (high - low > 0.1) {
    if (!ha) return Failure{ha.reason()};
    if (!hb) return Failure{hb.reason()};
    if (*ha < *hb) {
      low = a;
      a = b;
      ha = hb;
      b = low + ratio * (high - low);
      hb = altitudeAt(almanac, dut1Sec, track, b);
    } else {
      high = b;
      b = a;
      hb = ha;
      a = high - ratio * (high - low);
      ha = altitudeAt(almanac, dut1Sec, track, a);
    }
  }
  greatest.atSec = (low + high) / 2.0;
  const auto h = altitudeAt(almanac, dut1Sec, track, greatest.atSec);
  if (!h) return Failure{h.reason()};
  greatest.afterPassageSec = greatest.atSec - passageSec;
  greatest.altitudeDeg = *h;
  greatest.higherArcmin = std::max(0.0, (*h - passageAltitudeDeg) * 60.0);
  return greatest;
}

}  // namespace

int zoneDescriptionOf(double lonDeg) {
  // Longitude 65.5° W gives -65.5 / 15 = -4.37, rounded to -4 and negated to +4. std::round takes
  // halves away from zero, so 7.5° E gives -1 and 7.5° W gives +1.
  return static_cast<int>(-std::round(normalizedSignedDeg(lonDeg) / 15.0));
}

Result<LocalNoon> localNoon(const engine::Almanac& almanac, double dut1Sec,
                            const ship::Track& track, const engine::UtcDateTime& localDate,
                            const ship::SextantSetting& sextant,
                            const std::optional<double>& zoneHours) {
  // 12 h of the ship's date at the DR is the first trial.
  const engine::UtcSeconds midnight = engine::utcSecondsOf(engine::atSecondsOfDay(localDate, 0));
  const double lonAtMiddayDeg = ship::positionAt(track, midnight + 43200.0).lonDeg;
  const engine::UtcSeconds guess = ship::shipNoon(localDate, lonAtMiddayDeg, zoneHours);
  const auto passage = ship::momentAtMovingDr(
      track, guess, [&](engine::UtcSeconds at, const ship::GeoPoint& position) -> Result<double> {
        const auto seen = bodySeen(almanac, engine::sun, at, dut1Sec, position);
        if (!seen) return Failure{seen.reason()};
        return -signedLhaDeg(seen->place.ghaDeg, position.lonDeg) /
               hourAngleRateDegPerSec(track, at);
      });
  if (!passage) return Failure{passage.reason()};

  LocalNoon noon;
  noon.passage = *passage;
  const auto seen =
      bodySeen(almanac, engine::sun, passage->atSec, dut1Sec, passage->position, true);
  if (!seen) return Failure{seen.reason()};
  noon.ghaDeg = seen->place.ghaDeg;
  noon.decDeg = seen->place.decDeg;
  noon.decRateArcminPerHour = seen->place.dArcminPerHour;
  noon.semiDiameterDeg = seen->place.semiDiameterArcmin / 60.0;
  noon.horizontalParallaxDeg = seen->place.horizontalParallaxArcmin / 60.0;
  noon.hoDeg = seen->horizon.altitudeDeg;
  noon.bearsNorth = noon.decDeg > passage->position.latDeg;

  const ship::OffsetNm hourRun =
      ship::runBetween(track, passage->atSec - 1800.0, passage->atSec + 1800.0);
  noon.northSpeedKn = hourRun.northNm;
  noon.latitudeRateArcminPerHour = hourRun.northNm;  // a mile of latitude is a minute of arc

  ship::BodyCorrectionFigures sun;
  sun.semiDiameterDeg = noon.semiDiameterDeg;
  sun.horizontalParallaxDeg = noon.horizontalParallaxDeg;
  sun.hasLimbs = true;
  noon.presetHsDeg = ship::presetHsDeg(noon.hoDeg, sextant, sun);
  if (!noon.presetHsDeg) return noon;
  ship::CorrectionInputs in;
  in.hsDeg = *noon.presetHsDeg;
  in.sextant = sextant;
  in.semiDiameterDeg = noon.semiDiameterDeg;
  in.horizontalParallaxDeg = noon.horizontalParallaxDeg;
  noon.preset = ship::correctAltitude(in);

  const auto greatest = greatestAltitude(almanac, dut1Sec, track, passage->atSec, noon.hoDeg);
  if (!greatest) return Failure{greatest.reason()};
  noon.greatest = *greatest;
  return noon;
}

}  // namespace tabrelix::daysights
