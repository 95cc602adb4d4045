#pragma once

#include <vector>

#include "almanac/almanac.h"
#include "core/result.h"
#include "ship/dead_reckoning.h"
#include "ship/sun_at_altitude.h"

// The Sun through one day at a moving ship: when its centre crosses an
// altitude the way a rising or a setting does, or why it does not that day.
// The planner's twilight and the compass's amplitude both ask it, so that a
// Sun that only just reaches an altitude (at the edge of polar day or night)
// is found wherever the crossing comes. Pure apart from the almanac's reading
// of its files.
namespace tabrelix::ship {

// One crossing of an altitude on the day, or why it does not come.
struct SunCrossing {
  enum class Kind {
    at,           // at `atSec`, the ship at `position`
    alwaysAbove,  // the Sun stays above the altitude all day
    alwaysBelow,  // the Sun stays below the altitude all day
    notThatDay,   // the Sun crosses it, but not that way on this day
  };
  Kind kind = Kind::notThatDay;
  almanac::UtcSeconds atSec = 0;
  GeoPoint position;
};

class SunThroughDay {
 public:
  // The Sun along `track` over the 24 hours from `dayStartSec`, read from
  // the almanac hour by hour (an hour either side too).
  static Result<SunThroughDay> of(const almanac::Almanac& almanac, double dut1Sec,
                                  const Track& track, almanac::UtcSeconds dayStartSec);

  // The crossing of `targetDeg` (the centre's geocentric altitude) the way
  // `event` says: the first rising of the day, the last setting. Found on
  // ten-minute steps of the hourly Sun (so that a Sun that dips under an
  // altitude and comes back within the hour, near the poles, is not
  // missed), then settled on the almanac's own Sun by `sunAtAltitude`.
  SunCrossing crossing(double targetDeg, HorizonEvent event) const;

  // The Sun's semi-diameter at `atSec` within the day, minutes of arc.
  double semiDiameterArcminAt(almanac::UtcSeconds atSec) const;

 private:
  struct Place {
    double ghaDeg = 0, decDeg = 0, semiDiameterArcmin = 0;
  };
  Place at(almanac::UtcSeconds t) const;

  const almanac::Almanac* almanac_ = nullptr;
  double dut1Sec_ = 0;
  Track track_;
  almanac::UtcSeconds dayStartSec_ = 0;
  std::vector<Place> hours_;  // from an hour before the day's start, one an hour
};

}  // namespace tabrelix::ship
