#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "almanac/almanac.h"
#include "almanac/time.h"
#include "core/result.h"
#include "plan/twilight.h"
#include "ship/altitude_corrections.h"
#include "ship/dead_reckoning.h"

// Practice sights with a known answer, built backwards from a true track:
// a ship somewhere in the region on a day of the range, the twilight the
// planner gives at her place, the set of bodies it proposes, each body's
// exact altitude at her true position at the time of its sight, a random
// error of the chosen size added, and every correction undone to the Hs her
// sextant would read. The DR she is given lies 5 to 20 NM off. The same
// seed gives the same sights. Pure apart from the almanac's reading of its
// files.
namespace tabrelix::drill {

// Where and when the sights may be taken, and how well.
struct DrillRequest {
  std::uint64_t seed = 1;
  int bodies = 3;  // sights in the set, 3 to 5
  plan::TwilightPart twilight = plan::TwilightPart::evening;
  double southDeg = -60, northDeg = 60;  // the region: latitudes
  double westDeg = -180, eastDeg = 180;  // and longitudes (west above east: across 180°)
  almanac::UtcDateTime firstDay{2026, 1, 1, 0, 0, 0};
  almanac::UtcDateTime lastDay{2026, 12, 31, 0, 0, 0};
  double errorArcmin = 0.3;  // standard deviation of each sight's random error
  double dut1Sec = 0;
};

// One sight as the navigator took it, and what lies behind it.
struct PracticeSight {
  std::string body;  // the almanac's name
  almanac::UtcSeconds timeSec = 0;
  ship::Limb limb = ship::Limb::centre;
  double hsDeg = 0;                    // as read, to 0.1'
  ship::CorrectionValues corrections;  // of that Hs, as the fix works them: the right Ho
  double errorArcmin = 0;  // the random error put into it (the reading's rounding aside)
  double trueHoDeg = 0;    // the exact altitude at the true position
  double ghaDeg = 0, decDeg = 0;
  ship::GeoPoint trueAt;  // the ship's true position at the sight
};

// A drill: the track as the navigator knows it (the DR), the truth, the
// sextant and the sights.
struct Drill {
  std::uint64_t seed = 0;
  ship::Track drTrack;    // the DR at the fix time, with the true course and speed
  ship::Track trueTrack;  // the same course and speed from the true position
  almanac::UtcSeconds fixTimeSec = 0;
  ship::GeoPoint truth;          // the true position at the fix time
  ship::SextantSetting sextant;  // eye, index error, air (limb per sight)
  std::vector<PracticeSight> sights;
};

// The drill of `request`; a failure when the almanac fails, or when no day
// of the range has a twilight with enough bodies in the region (after many
// draws).
Result<Drill> makeDrill(const almanac::Almanac& almanac, const DrillRequest& request);

}  // namespace tabrelix::drill
