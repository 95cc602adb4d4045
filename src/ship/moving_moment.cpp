/*
 * Repeats one step: place the ship at the trial time, ask the callback how many seconds remain,
 * and move the time by the answer.
 */
#include "ship/moving_moment.h"

#include <cmath>

namespace tabrelix::ship {

Result<MomentAtDr> momentAtMovingDr(const Track& track, almanac::UtcSeconds guessSec,
                                    const SecondsToMoment& secondsToMoment) {
  MomentAtDr moment;
  moment.atSec = guessSec;
  for (moment.steps = 1; moment.steps <= 30; ++moment.steps) {
    moment.position = positionAt(track, moment.atSec);
    const Result<double> step = secondsToMoment(moment.atSec, moment.position);
    if (!step) return Failure{step.reason()};
    // A NaN would never pass the tolerance test and would spoil every later trial.
    if (!std::isfinite(*step)) return Failure{"the moment cannot be found from this time"};
    moment.atSec += *step;
    if (std::fabs(*step) < momentToleranceSec) {
      // The time has just moved, so the position is worked again to match it.
      moment.position = positionAt(track, moment.atSec);
      return moment;
    }
  }
  return Failure{"the moment does not settle at the moving DR (30 trials)"};
}

}  // namespace tabrelix::ship
