#pragma once

#include <optional>
#include <vector>

#include "almanac/almanac.h"
#include "core/result.h"
#include "daysights/compass_check.h"
#include "daysights/compass_log.h"
#include "daysights/deviation_card.h"

// A swing of the ship's head worked: each bearing of the compass log set
// against the body's true azimuth at the DR of its time, and the deviation
// card fitted to the deviations. Pure apart from the almanac's files.
namespace tabrelix::daysights {

struct SwingObservation {
  CompassObservation logged;
  ship::GeoPoint dr;          // at its time
  double altitudeDeg = 0;     // the body's, exact
  double trueAzimuthDeg = 0;  // exact
  CompassError error;         // error, and deviation when the variation is known
};

struct CompassSwing {
  std::vector<SwingObservation> observations;  // in log order
  // The card, or why none: no variation to part deviation from error, too
  // few observations, headings not spread.
  Result<DeviationCard> card = Failure{"no card fitted"};
};

// The swing of `log` (which must have no faults), its card fitted as `fit`
// says; the almanac's failure for a time outside its files.
Result<CompassSwing> workSwing(const almanac::Almanac& almanac, double dut1Sec,
                               const CompassLog& log, CardFit fit = CardFit::leaveOutStandouts);

}  // namespace tabrelix::daysights
