#pragma once

#include <optional>
#include <vector>

#include "almanac/time.h"
#include "ship/altitude_corrections.h"
#include "ship/dead_reckoning.h"

// What the navigator says of the ship and the sextant, from each source
// that says it: the command line's options, a sight log's settings rows,
// the log's first sight. Every companion puts them in one order, options
// over the log over its first sight, by one merge, and fills what none
// gives with the same defaults.
// Pure: no I/O, no state. Degrees, N and E positive; UTC as UtcSeconds.
namespace tabrelix::ship {

// The settings one source gives, each empty where it is silent.
struct GivenSettings {
  std::optional<double> drLatDeg, drLonDeg;
  std::optional<almanac::UtcSeconds> drTimeSec;  // UTC (a log's dr_zt already turned into UTC)
  std::optional<double> courseDeg, speedKn;
  std::vector<TrackLeg> changes;    // a log's later changes of course and speed, by time
  std::optional<double> zoneHours;  // ZD: ZT + ZD = UT
  std::optional<double> heightOfEyeM, indexErrorMin, temperatureC, pressureHpa;
  std::optional<Limb> limb;
  std::optional<HorizonSetting> horizon;

  // The DR when both its halves are given.
  std::optional<GeoPoint> dr() const;
};

// Each setting from `options`, else `log`, else `firstSight`. The log's
// changes of course and speed hold from its DR's time on, so they are kept
// unless the options give a DR time of their own.
GivenSettings optionsOverLog(const GivenSettings& options, const GivenSettings& log,
                             const GivenSettings& firstSight);

// The sextant and the air of `given`, the defaults for what it leaves out:
// eye 0, no index error, the standard air, the lower limb.
SextantSetting sextantOf(const GivenSettings& given);

// The track of `given`, whose DR is given: from its DR time, else from
// `defaultTimeSec`; course and speed 0 (the ship stopped) where not given.
Track trackOf(const GivenSettings& given, almanac::UtcSeconds defaultTimeSec);

// 12 h local mean time of `date` (its time of day ignored) at longitude
// `lonDeg`, in UTC: the time taken for a DR given without one.
almanac::UtcSeconds localMeanNoon(const almanac::UtcDateTime& date, double lonDeg);

// The ship's date is the date of the clock she keeps: of the zone where one
// is given (UTC = ZT + ZD: near the date line a ship may keep either side's
// date), else of the mean time at her longitude.

// The midnight that begins `date` (its time of day ignored) by that clock, in UTC.
almanac::UtcSeconds shipMidnight(const almanac::UtcDateTime& date, double lonDeg,
                                 const std::optional<double>& zoneHours);

// 12 h of `date` by that clock, in UTC (localMeanNoon without a zone).
almanac::UtcSeconds shipNoon(const almanac::UtcDateTime& date, double lonDeg,
                             const std::optional<double>& zoneHours);

// The ship's date at the instant `atSec` by that clock (its time of day 0).
almanac::UtcDateTime shipDateAt(almanac::UtcSeconds atSec, double lonDeg,
                                const std::optional<double>& zoneHours);

}  // namespace tabrelix::ship
