// The altitude-correction tables read as a navigator reads them, against
// the corrections `tabrelix fix` applies (ship/altitude_corrections): each
// table's figure for an argument, looked up the table's way, within its
// rounding of the exact correction.
#include "cli/book/altitude_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "ship/altitude_corrections.h"

namespace tabrelix::cli::book {
namespace {

double rounded(double arcmin) {
  return std::round(arcmin * 10.0) / 10.0;
}

// The correction a critical table gives for the argument x.
double lookUp(const std::vector<CriticalRow>& rows, double x) {
  double found = rows.front().correctionArcmin;
  for (const CriticalRow& r : rows)
    if (r.from <= x + 1e-9) found = r.correctionArcmin;
  return found;
}

TEST(AltitudeTables, CriticalTablesGiveTheCorrectionRoundedAtEveryTabulatedArgument) {
  const auto stars = criticalRows(starCorrectionArcmin, 3.0, 90.0, 1.0 / 600.0);
  const auto dip = criticalRows([](double m) { return ship::dipCorrectionMin(m); }, 0, 30, 0.1);
  for (double ha = 3.0; ha <= 90.0; ha += 0.37) {
    const double onGrid = std::floor(ha * 600.0) / 600.0;
    EXPECT_EQ(lookUp(stars, onGrid), rounded(starCorrectionArcmin(onGrid))) << ha;
  }
  for (double m = 0; m <= 30.0; m += 0.1)
    EXPECT_NEAR(lookUp(dip, m), ship::dipCorrectionMin(m), 0.05 + 1e-9) << m;
  // The first rows as worked by hand: R = 0.0167 / tan(Ha + 7.32 / (Ha + 4.32)) degrees.
  EXPECT_EQ(stars.front().correctionArcmin, -14.3);  // Ha 3°00': 14.30' less 0.1 %
  EXPECT_EQ(lookUp(stars, 45.0), -1.0);
  EXPECT_EQ(lookUp(dip, 3.2), -3.1);  // 1.76' x sqrt(3.2) = 3.148'
}

// The Moon's two tables, main by Ha to the nearest 5' and HP by the HP to
// 0.1' in its band of Ha, against the whole correction of each limb.
TEST(AltitudeTables, TheMoonsMainAndHpCorrectionsAddUpToTheWholeCorrection) {
  double worst = 0;
  for (double ha = 10.0; ha < 90.0; ha += 0.173) {
    for (double hp = 54.0; hp <= 61.5; hp += 0.1) {
      for (const bool upper : {false, true}) {
        const double nearest5 = std::round(ha * 12.0) / 12.0;
        const double main = rounded(moonCorrectionArcmin(nearest5, kMoonBaseHpArcmin, false)) -
                            (upper ? kMoonUpperLimbArcmin : 0);
        const double band = (std::floor(ha / kMoonBandDeg) + 0.5) * kMoonBandDeg;
        const double bandMain = moonCorrectionArcmin(band, kMoonBaseHpArcmin, false) -
                                (upper ? kMoonUpperLimbArcmin : 0);
        const double hpCorrection = rounded(moonCorrectionArcmin(band, hp, upper) - bandMain);
        const double exact = moonCorrectionArcmin(ha, hp, upper);
        worst = std::max(worst, std::fabs(main + hpCorrection - exact));
      }
    }
  }
  EXPECT_LT(worst, 0.18);  // 0.177' above 10 degrees: the 5' step, the band, two roundings
}

// The additional refraction's two tables, added, against the correction for
// the air itself.
TEST(AltitudeTables, TemperatureAndPressureTablesAddUpToTheAirsRefraction) {
  double worst = 0;
  for (const double ha : {10.0, 20.0, 40.0}) {
    for (int t = -20; t <= 40; t += 5) {
      for (int p = 970; p <= 1050; p += 10) {
        const double exact = ship::refractionCorrectionMin(ha, t, p) - starCorrectionArcmin(ha);
        const double tables =
            rounded(additionalTemperatureArcmin(ha, t)) + rounded(additionalPressureArcmin(ha, p));
        worst = std::max(worst, std::fabs(tables - exact));
      }
    }
  }
  EXPECT_LT(worst, 0.1);  // 0.094': the two roundings and the cross term of the air
}

}  // namespace
}  // namespace tabrelix::cli::book
