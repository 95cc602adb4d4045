#pragma once

#include "almanac/almanac.h"
#include "core/result.h"
#include "ship/dead_reckoning.h"
#include "ship/moving_moment.h"

// The moment the Sun's centre stands at a given true altitude at a moving
// ship, rising or setting: the one search shared by the planner's twilight
// and the compass's amplitude. A ship at rest is the case of a track of no
// speed. Pure apart from the almanac's reading of its files.
namespace tabrelix::ship {

enum class HorizonEvent { rising, setting };

// The Sun's centre at `targetDeg` (its geocentric altitude from the ship's
// DR at that time) along `track`, from the trial `guessSec`: each trial the
// almanac's own Sun from the DR there, and its rate over the next minute,
// give the next (`ship::momentAtMovingDr`, to a hundredth of a second). A Sun
// going the other way at a trial (past its greatest or least altitude) is a
// failure: it does not cross that way near the guess.
Result<ship::MomentAtDr> sunAtAltitude(const almanac::Almanac& almanac, double dut1Sec,
                                       const ship::Track& track, almanac::UtcSeconds guessSec,
                                       double targetDeg, HorizonEvent event);

}  // namespace tabrelix::ship
