#include "daysights/compass_check.h"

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

// The moment the Sun's centre stands at `targetDeg` (true altitude) rising
// or setting, from the trial `guessSec`, at the moving DR, and its bearing then.
Result<AmplitudeMoment> momentAtAltitude(const engine::Almanac& almanac, double dut1Sec,
                                         const ship::Track& track, engine::UtcSeconds guessSec,
                                         double targetDeg, ship::HorizonEvent event) {
  const auto moment = ship::sunAtAltitude(almanac, dut1Sec, track, guessSec, targetDeg, event);
  if (!moment) return Failure{moment.reason()};
  const auto seen = bodySeen(almanac, engine::sun, moment->atSec, dut1Sec, moment->position);
  if (!seen) return Failure{seen.reason()};
  AmplitudeMoment m;
  m.moment = *moment;
  m.altitudeDeg = seen->horizon.altitudeDeg;
  m.azimuthDeg = seen->horizon.azimuthDeg;
  m.amplitudeDeg = amplitudeOf(m.azimuthDeg, event);
  return m;
}

}  // namespace

CompassError compassError(double trueDeg, double compassDeg,
                          const std::optional<double>& variationDeg) {
  CompassError e;
  e.errorDeg = angleDifferenceDeg(trueDeg, compassDeg);
  if (variationDeg) e.deviationDeg = angleDifferenceDeg(e.errorDeg, *variationDeg);
  return e;
}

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
  // The first trial: the semi-diurnal arc either side of 12 h local mean time.
  const engine::UtcSeconds midnight = engine::utcSecondsOf(engine::atSecondsOfDay(localDate, 0));
  const ship::GeoPoint middayDr = ship::positionAt(track, midnight + 43200.0);
  const engine::UtcSeconds noonGuess = ship::localMeanNoon(localDate, middayDr.lonDeg);
  const auto atNoon = bodySeen(almanac, engine::sun, noonGuess, dut1Sec, middayDr);
  if (!atNoon) return Failure{atNoon.reason()};
  const double cosArc =
      -std::tan(toRadians(middayDr.latDeg)) * std::tan(toRadians(atNoon->place.decDeg));
  if (cosArc <= -1.0) return Failure{"the Sun does not set that day at the DR (polar day)"};
  if (cosArc >= 1.0) return Failure{"the Sun does not rise that day at the DR (polar night)"};
  const double arcSec = toDegrees(std::acos(cosArc)) * 240.0;
  const engine::UtcSeconds guess =
      event == ship::HorizonEvent::rising ? noonGuess - arcSec : noonGuess + arcSec;

  Amplitude a;
  a.event = event;
  const auto theoretical = momentAtAltitude(almanac, dut1Sec, track, guess, 0.0, event);
  if (!theoretical) return Failure{theoretical.reason()};
  a.theoretical = *theoretical;
  const auto there = bodySeen(almanac, engine::sun, theoretical->moment.atSec, dut1Sec,
                              theoretical->moment.position);
  if (!there) return Failure{there.reason()};
  a.declinationDeg = there->place.decDeg;
  // The visible moment: the lower limb one semi-diameter above the visible
  // horizon, the centre's true altitude then from the fix's corrections.
  ship::CorrectionInputs in;
  in.semiDiameterDeg = there->place.semiDiameterArcmin / 60.0;
  in.horizontalParallaxDeg = there->place.horizontalParallaxArcmin / 60.0;
  in.hsDeg = in.semiDiameterDeg + sextant.indexErrorMin / 60.0;
  in.sextant = sextant;
  in.sextant.limb = ship::Limb::lower;
  a.visibleHsDeg = in.hsDeg;
  const ship::CorrectionValues corrected = ship::correctAltitude(in);
  const auto visible =
      momentAtAltitude(almanac, dut1Sec, track, theoretical->moment.atSec, corrected.hoDeg, event);
  if (!visible) return Failure{visible.reason()};
  a.visible = *visible;
  return a;
}

}  // namespace tabrelix::daysights
