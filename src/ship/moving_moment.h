#pragma once

#include <functional>

#include "almanac/time.h"
#include "core/result.h"
#include "ship/dead_reckoning.h"

// A phenomenon at a moving ship: its time depends on where the ship is, and
// where the ship is on the time. The DR is carried along the track to a
// trial time, the phenomenon's time worked there, and again from the new
// time, until the time holds to a hundredth of a second. Shared by every
// moment a navigator asks of a moving DR: local apparent noon, the moment of
// a bearing at rising or setting, twilight (the last two through
// `ship/sun_at_altitude`).
// Pure apart from what the step reads.
namespace tabrelix::ship {

// A moment and where the ship is at it.
struct MomentAtDr {
  almanac::UtcSeconds atSec = 0;
  GeoPoint position;  // the DR at atSec
  int steps = 0;      // the trials it took
};

// How far (seconds, signed) the phenomenon lies from `trialSec` for a ship
// standing at `position`: 0 when it happens then; or why it cannot be had.
using SecondsToMoment =
    std::function<Result<double>(almanac::UtcSeconds trialSec, const GeoPoint& position)>;

// The time holds when a step moves it by less than this.
inline constexpr double momentToleranceSec = 0.01;

// The moment along `track` from `guessSec`, or why it cannot be had: the
// step's own failure, or a moment that does not settle within 30 steps
// (which a ship slower than the phenomenon never meets).
Result<MomentAtDr> momentAtMovingDr(const Track& track, almanac::UtcSeconds guessSec,
                                    const SecondsToMoment& secondsToMoment);

}  // namespace tabrelix::ship
