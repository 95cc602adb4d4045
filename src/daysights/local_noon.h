#pragma once

#include <optional>

#include "almanac/almanac.h"
#include "almanac/time.h"
#include "core/result.h"
#include "ship/altitude_corrections.h"
#include "ship/dead_reckoning.h"
#include "ship/moving_moment.h"
#include "ship/preset.h"

// Local apparent noon at a moving ship: the Sun's meridian passage (upper
// transit) at the DR carried along its track, iterated to the second; the
// altitude the Sun will have there, and the sextant altitude to preset; and
// where, on a ship running north or south, the Sun really stops rising.
// Pure apart from the almanac's reading of its files. Degrees unless the
// name says otherwise; UTC as UtcSeconds.
namespace tabrelix::daysights {

// How far either side of the passage the greatest altitude is looked for:
// half a day, beyond which it belongs to another noon.
inline constexpr double greatestAltitudeSearchSec = 12 * 3600.0;

// The moment of greatest altitude, apart from meridian passage.
struct GreatestAltitude {
  almanac::UtcSeconds atSec = 0;
  double afterPassageSec = 0;  // signed: negative when the Sun stops rising before noon
  double altitudeDeg = 0;      // its (geocentric) altitude then
  double higherArcmin = 0;     // how much higher than at meridian passage, >= 0
  // The Sun still rising greatestAltitudeSearchSec from the passage (a ship
  // running toward it near the pole): no greatest altitude by this noon;
  // the figures are those at the end of the search.
  bool beyondSearch = false;
};

struct LocalNoon {
  ship::MomentAtDr passage;         // local apparent noon and the DR then
  double ghaDeg = 0;                // the Sun's GHA then (−longitude, to the iteration)
  double decDeg = 0;                // its declination
  double decRateArcminPerHour = 0;  // d, signed: + as the Sun moves north
  double semiDiameterDeg = 0;
  double horizontalParallaxDeg = 0;
  double hoDeg = 0;                      // the meridian altitude of the Sun's centre (geocentric)
  bool bearsNorth = false;               // the Sun on the meridian to the north (else south)
  ship::CorrectionValues preset;         // the corrections the fix will apply to the preset Hs
  std::optional<double> presetHsDeg;     // empty: the Sun stays below the horizon at noon
  double northSpeedKn = 0;               // the ship's speed north (negative south) at noon
  double latitudeRateArcminPerHour = 0;  // the ship's change of latitude, ′ per hour
  GreatestAltitude greatest;             // empty figures when the Sun stays below the horizon
};

// Local apparent noon on the ship's date `localDate` (its time of day
// ignored) along `track`: the meridian passage nearest 12 h of that date by
// the ship's clock, the zone `zoneHours` she keeps (UTC = ZT + ZD) where one
// is given, else the mean time at the DR. `dut1Sec` is UT1 − UTC.
Result<LocalNoon> localNoon(const almanac::Almanac& almanac, double dut1Sec,
                            const ship::Track& track, const almanac::UtcDateTime& localDate,
                            const ship::SextantSetting& sextant,
                            const std::optional<double>& zoneHours = std::nullopt);

// The zone description of a longitude (E positive): its nearest whole hour
// of 15°, named as the zone is (W positive); 180° is −12 ... +12 by side.
int zoneDescriptionOf(double lonDeg);

}  // namespace tabrelix::daysights
