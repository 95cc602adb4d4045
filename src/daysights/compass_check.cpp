/*
 * Works a body's true bearing from a DR, measures a compass against a true bearing, and finds the
 * Sun's amplitude at rising or setting. The exact azimuths and altitudes come from bodySeen, whose
 * failures are passed on with their reason. The amplitude work first fixes where the local day
 * starts, then has that day searched for two altitudes of the Sun, and works the bearing at each
 * crossing it finds.
 */
#include "daysights/compass_check.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "daysights/body_in_sky.h"
#include "fix/running_fix.h"
#include "ship/altitude_corrections.h"
#include "ship/ship_settings.h"
#include "ship/sun_at_altitude.h"

namespace tabrelix::daysights {

namespace {

namespace engine = tabrelix::almanac;

// The Sun's bearing and altitude at a crossing the day found.
Result<AmplitudeMoment> momentOf(const engine::Almanac& almanac, double dut1Sec,
                                 const ship::SunCrossing& crossing, ship::HorizonEvent event) {
  const auto seen = bodySeen(almanac, engine::sun, crossing.atSec, dut1Sec, crossing.position);
  if (!seen) return Failure{seen.reason()};
  AmplitudeMoment m;
  m.moment.atSec = crossing.atSec;
  m.moment.position = crossing.position;
  m.altitudeDeg = seen->horizon.altitudeDeg;
  m.azimuthDeg = seen->horizon.azimuthDeg;
  m.amplitudeDeg = amplitudeOf(m.azimuthDeg, event);
  return m;
}

}  // namespace

// For a true bearing of 010 and a compass reading of 350 the error is +20, not -340; with a
// variation of -14.5 the deviation is then +34.5. Without a variation the deviation stays empty
// rather than zero.
CompassError compassError(double trueDeg, double compassDeg,
                          const std::optional<double>& variationDeg) {
  CompassError e;
  e.errorDeg = angleDifferenceDeg(trueDeg, compassDeg);
  if (variationDeg) e.deviationDeg = angleDifferenceDeg(e.errorDeg, *variationDeg);
  return e;
}

// Both limits are themselves free of doubt: exactly -1 or exactly 80 gives none.
BearingDoubt bearingDoubtAt(double altitudeDeg) {
  if (altitudeDeg < lowestSeenAltitudeDeg) return BearingDoubt::belowHorizon;
  if (altitudeDeg > nearZenithAltitudeDeg) return BearingDoubt::nearZenith;
  return BearingDoubt::none;
}

double bearingTurnPerMileDeg(double altitudeDeg) {
  // A mile is a minute of arc on the sphere; at zenith distance z the
  // bearing turns by that arc over sin z.
  const double zenithDistance = toRadians(90.0 - altitudeDeg);
  // At altitude 60 the zenith distance is 30, its sine 0.5 and the turn 1/30 of a degree a mile.
  // The floor of 1e-9 keeps the result finite at the zenith, where the sine is zero.
  return (1.0 / 60.0) / std::max(std::sin(std::fabs(zenithDistance)), 1e-9);
}

// The operands swap sides so that north is positive both ways: rising at 060 gives 90 - 60 = +30,
// setting at 300 gives 300 - 270 = +30.
double amplitudeOf(double azimuthDeg, ship::HorizonEvent event) {
  return event == ship::HorizonEvent::rising ? angleDifferenceDeg(90.0, azimuthDeg)
                                             : angleDifferenceDeg(azimuthDeg, 270.0);
}

Result<BodyAzimuth> bodyAzimuth(const engine::Almanac& almanac, double dut1Sec, engine::Body body,
                                engine::UtcSeconds atSec, const ship::GeoPoint& dr) {
  const auto seen = bodySeen(almanac, body, atSec, dut1Sec, dr);
  if (!seen) return Failure{seen.reason()};
  BodyAzimuth a;
  a.atSec = atSec;
  a.dr = dr;
  a.ghaDeg = seen->place.ghaDeg;
  a.decDeg = seen->place.decDeg;
  a.altitudeDeg = seen->horizon.altitudeDeg;
  a.azimuthDeg = seen->horizon.azimuthDeg;
  a.formInputs = fix::formInputsFor(dr, {atSec, a.altitudeDeg, a.ghaDeg, a.decDeg});
  a.form = sight::reduceWholeSight(a.formInputs, true);
  return a;
}

Result<Amplitude> sunAmplitude(const engine::Almanac& almanac, double dut1Sec,
                               const ship::Track& track, const engine::UtcDateTime& localDate,
                               ship::HorizonEvent event, const ship::SextantSetting& sextant) {
  // The local day by the mean time at the DR at its middle.
  const engine::UtcSeconds midnight = engine::utcSecondsOf(engine::atSecondsOfDay(localDate, 0));
  const ship::GeoPoint middayDr = ship::positionAt(track, midnight + 43200.0);
  // The Sun's mean motion is 15° an hour, so a degree of longitude is 240 seconds. At 65.5 W the
  // day starts 15720 seconds after 00:00 UTC, at 04:22.
  const engine::UtcSeconds dayStart = midnight - middayDr.lonDeg * 240.0;
  const auto day = ship::SunThroughDay::of(almanac, dut1Sec, track, dayStart);
  if (!day) return Failure{day.reason()};
  const auto atNoon = bodySeen(almanac, engine::sun, dayStart + 43200.0, dut1Sec, middayDr);
  if (!atNoon) return Failure{atNoon.reason()};

  // The noon declination is only a fallback, replaced below when a crossing is found; the noon
  // semi-diameter and parallax serve for the whole day.
  Amplitude a;
  a.event = event;
  a.declinationDeg = atNoon->place.decDeg;
  // The visible moment: the lower limb one semi-diameter above the visible
  // horizon, the centre's true altitude then from the fix's corrections.
  ship::CorrectionInputs in;
  in.semiDiameterDeg = atNoon->place.semiDiameterArcmin / 60.0;
  in.horizontalParallaxDeg = atNoon->place.horizontalParallaxArcmin / 60.0;
  in.sextant = sextant;
  in.sextant.limb = ship::Limb::lower;
  // The reading includes the index error: a semi-diameter of 16' and an index error of 2' make it
  // 18'. The limb is set after the sextant is copied, so the caller's own limb has no effect here.
  in.hsDeg = in.semiDiameterDeg + sextant.indexErrorMin / 60.0;
  a.visibleHsDeg = in.hsDeg;
  a.visibleAltitudeDeg = ship::correctAltitude(in).hoDeg;

  const ship::SunCrossing theoretical = day->crossing(0.0, event);
  a.theoreticalKind = theoretical.kind;
  // The kind is kept whatever it is, but only a crossing that happens has a time and position to
  // work from; otherwise the moment stays empty.
  if (theoretical.kind == ship::SunCrossing::Kind::at) {
    const auto m = momentOf(almanac, dut1Sec, theoretical, event);
    if (!m) return Failure{m.reason()};
    a.theoretical = *m;
  }
  const ship::SunCrossing visible = day->crossing(a.visibleAltitudeDeg, event);
  a.visibleKind = visible.kind;
  if (visible.kind == ship::SunCrossing::Kind::at) {
    const auto m = momentOf(almanac, dut1Sec, visible, event);
    if (!m) return Failure{m.reason()};
    a.visible = *m;
  }
  const auto declinationAt = [&](const AmplitudeMoment& m) -> Result<double> {
    const auto seen = bodySeen(almanac, engine::sun, m.moment.atSec, dut1Sec, m.moment.position);
    if (!seen) return Failure{seen.reason()};
    return seen->place.decDeg;
  };
  if (a.theoretical || a.visible) {
    const auto dec = declinationAt(a.theoretical ? *a.theoretical : *a.visible);
    if (!dec) return Failure{dec.reason()};
    a.declinationDeg = *dec;
  }
  return a;
}

}  // namespace tabrelix::daysights
