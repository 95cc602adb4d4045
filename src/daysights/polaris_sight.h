#pragma once

#include "almanac/almanac.h"
#include "almanac/time.h"
#include "core/result.h"
#include "fix/latitude_rules.h"

// A Polaris sight worked by the Polaris rule with the built-in almanac:
// Polaris's place at the sight's instant and its mean place of the year
// (at 1 July 0h UTC of the sight's year, the middle of the tables' year).
namespace tabrelix::daysights {

// Polaris's SHA and declination at `atSec`, and the GHA of Aries then.
struct PolarisSky {
  fix::PolarisPlace place;
  double ghaAriesDeg = 0;
};
Result<PolarisSky> polarisAt(const almanac::Almanac& almanac, double dut1Sec,
                             almanac::UtcSeconds atSec);

// The rule's latitude and the exact one from Ho observed at `atSec` at
// longitude `lonDeg`.
Result<fix::PolarisLatitude> polarisLatitudeAt(const almanac::Almanac& almanac, double dut1Sec,
                                               double hoDeg, almanac::UtcSeconds atSec,
                                               double lonDeg);

}  // namespace tabrelix::daysights
