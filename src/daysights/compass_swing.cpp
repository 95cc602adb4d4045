/*
 * Works each logged bearing into a compass error against the body's true azimuth from the DR run
 * on to that time, and fits a deviation card to the results. The observations are returned even
 * when no card can be made, but an almanac failure for one of them ends the whole swing.
 */
#include "daysights/compass_swing.h"

#include <string>

#include "almanac/bodies.h"
#include "daysights/body_in_sky.h"

namespace tabrelix::daysights {

Result<CompassSwing> workSwing(const almanac::Almanac& almanac, double dut1Sec,
                               const CompassLog& log, CardFit fit) {
  CompassSwing swing;
  std::vector<DeviationObservation> deviations;
  bool everyVariation = true;
  for (const CompassObservation& o : log.observations) {
    SwingObservation s;
    s.logged = o;
    s.dr = ship::positionAt(log.track, o.timeSec);
    // The body is looked up without a test, so the log must come from readCompassLog, which stores
    // only rows whose body it found.
    const auto seen = bodySeen(almanac, *almanac::findBody(o.body), o.timeSec, dut1Sec, s.dr);
    if (!seen) return Failure{"line " + std::to_string(o.line) + ": " + seen.reason()};
    s.altitudeDeg = seen->horizon.altitudeDeg;
    s.trueAzimuthDeg = seen->horizon.azimuthDeg;
    s.error = compassError(s.trueAzimuthDeg, o.compassBearingDeg, o.variationDeg);
    if (s.error.deviationDeg)
      deviations.push_back({o.headingDeg, *s.error.deviationDeg});
    else
      everyVariation = false;
    swing.observations.push_back(s);
  }
  // One observation without a variation is enough to withhold the card.
  if (!everyVariation)
    swing.card = Failure{
        "no card: the variation is not known for every observation "
        "(a variation_deg setting or column parts deviation from error)"};
  else
    swing.card = fitDeviationCard(deviations, fit);
  return swing;
}

}  // namespace tabrelix::daysights
