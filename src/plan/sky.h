#pragma once

#include <optional>
#include <string>
#include <vector>

#include "almanac/almanac.h"
#include "core/result.h"
#include "ship/dead_reckoning.h"
#include "ship/horizon.h"
#include "ship/preset.h"

// Every body of the almanac in the observer's sky at one instant: where it
// stands, how bright it is, what to preset on the sextant, and whether it
// is good for a fix, ordered as a navigator would take them.
namespace tabrelix::plan {

// Why a body is not proposed for a fix (none: it is).
enum class BodyNote {
  none,
  belowHorizon,  // Hc below 0°
  tooLow,        // below the lowest altitude: the refraction is uncertain
  tooHigh,       // above the highest: the azimuth is hard to hold while swinging the arc
  tooFaint,      // fainter than the magnitude limit
  daylight,      // the Sun is up: only the Sun, the Moon and Venus are seen
};

// The bands a body must be in to be proposed, a navigator's defaults.
struct PlanLimits {
  double lowestDeg = 15;           // below it refraction is uncertain
  double highestDeg = 70;          // above it the vertical circle is hard to find
  double faintestMagnitude = 2.5;  // fainter stars are hard to see in a bright twilight sky
};

struct BodyView {
  almanac::Body body;
  std::string name;  // the almanac's name
  double ghaDeg = 0;
  double decDeg = 0;
  ship::HorizonPlace place;  // Hc and Zn from the DR
  double magnitude = 0;
  std::optional<double> presetHsDeg;          // empty when too far below the horizon to be reduced
  ship::BodyCorrectionFigures figures;        // semi-diameter and parallax, degrees
  std::optional<double> illuminatedFraction;  // the Moon: 0 new to 1 full
  bool waxing = false;                        // the Moon: east of the Sun
  BodyNote note = BodyNote::none;
  bool usable() const { return note == BodyNote::none; }
};

struct SkyView {
  almanac::UtcSeconds atSec = 0;
  ship::GeoPoint position;    // the DR at that instant
  double sunAltitudeDeg = 0;  // the Sun's Hc
  double sunAzimuthDeg = 0;
  // Every body but Aries: those above the horizon in the order to take them
  // (see sightOrderKey), then those below it, highest first.
  std::vector<BodyView> bodies;
};

// Where a body comes in the order of taking (smaller first): the side of
// the sky away from the Sun first, as that horizon fades first in the
// evening and that sky's stars stay longest in the morning, and brighter
// bodies before fainter ones, as they are seen earliest.
double sightOrderKey(double magnitude, double azimuthFromSunDeg);

// The sky at `atSec` (UTC) from `position`, `dut1Sec` the navigator's UT1 −
// UTC; the failure is the almanac's (an instant outside its files).
Result<SkyView> skyAt(const almanac::Almanac& almanac, almanac::UtcSeconds atSec, double dut1Sec,
                      const ship::GeoPoint& position, const ship::SextantSetting& sextant,
                      const PlanLimits& limits);

}  // namespace tabrelix::plan
