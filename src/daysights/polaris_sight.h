#pragma once

#include <array>
#include <cstddef>

#include "almanac/almanac.h"
#include "almanac/time.h"
#include "core/result.h"
#include "fix/latitude_rules.h"

// A Polaris sight worked by the Polaris rule with the built-in almanac:
// Polaris's place at the sight's instant and its mean place of the year
// (the mean of its month-middle places, fix::polarisYearMean); and the
// year's figures of the printed Polaris tables, worked by the same rule.
namespace tabrelix::daysights {

// Polaris's SHA and declination at `atSec`, and the GHA of Aries then.
struct PolarisSky {
  fix::PolarisPlace place;
  double ghaAriesDeg = 0;
};
Result<PolarisSky> polarisAt(const almanac::Almanac& almanac, double dut1Sec,
                             almanac::UtcSeconds atSec);

// Polaris's place through a year as the tables take it.
struct PolarisYear {
  int year = 0;
  std::array<fix::PolarisPlace, 12> monthly{};  // at the middle of each month, January first
  fix::PolarisPlace mean;                       // fix::polarisYearMean of them
};
Result<PolarisYear> polarisYear(const almanac::Almanac& almanac, double dut1Sec, int year);

// The rule's latitude and the exact one from Ho observed at `atSec` at
// longitude `lonDeg`.
Result<fix::PolarisLatitude> polarisLatitudeAt(const almanac::Almanac& almanac, double dut1Sec,
                                               double hoDeg, almanac::UtcSeconds atSec,
                                               double lonDeg);

// The years the tables are printed for: while Polaris stands within about
// 55′ of the pole, where the rule's constants (58.8′, 0.6′, 0.6′ for the 1°)
// keep every correction positive, none printed as 0.0 (further out, a0 and
// a1 would go below 0 at some LHA). Polaris is nearest the pole about 2102.
inline constexpr int kPolarisTablesFirstYear = 1960;
inline constexpr int kPolarisTablesLastYear = 2240;

// The Polaris tables of a year, as the almanac prints them: columns of 10°
// of LHA Aries, a0 for each degree, a1 and a2 and the azimuth for each
// column at its middle LHA Aries (5°, 15°, ... 355°). Figures unrounded.
inline constexpr std::size_t kPolarisColumns = 36;
inline constexpr std::array<int, 14> kPolarisLatitudes{0,  10, 20, 30, 40, 45, 50,
                                                       55, 60, 62, 64, 66, 68, 70};
struct PolarisTables {
  int year = 0;
  std::array<double, 360> a0Arcmin{};  // by whole degree of LHA Aries
  // [column][row]: rows by kPolarisLatitudes, and by month for a2.
  std::array<std::array<double, kPolarisLatitudes.size()>, kPolarisColumns> a1Arcmin{};
  std::array<std::array<double, 12>, kPolarisColumns> a2Arcmin{};
  std::array<std::array<double, kPolarisLatitudes.size()>, kPolarisColumns> azimuthDeg{};
};

// The middle LHA Aries of a column (0 to 35): 5°, 15°, ... 355°.
inline double polarisColumnMiddleDeg(std::size_t column) {
  return 10.0 * double(column) + 5.0;
}

PolarisTables polarisTables(const PolarisYear& year);

}  // namespace tabrelix::daysights
