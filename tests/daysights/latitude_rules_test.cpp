// The latitude from a meridian altitude and from Polaris, against sights
// built backwards from a known latitude: the altitude worked by the test's
// own spherical formula from the almanac's place, every correction of the
// fix undone to a sextant altitude and done again, then the rule asked.
#include "fix/latitude_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "almanac/time.h"
#include "cli/fix/built_in_almanac.h"
#include "daysights/polaris_sight.h"
#include "ship/altitude_corrections.h"

namespace tabrelix::daysights {
namespace {

using cli::fix::testing::theAlmanac;
constexpr double kRad = std::numbers::pi / 180;

double altitudeByHand(double latDeg, double lonDeg, double ghaDeg, double decDeg) {
  return std::asin(std::sin(latDeg * kRad) * std::sin(decDeg * kRad) +
                   std::cos(latDeg * kRad) * std::cos(decDeg * kRad) *
                       std::cos((ghaDeg + lonDeg) * kRad)) /
         kRad;
}

// Ho undone to the Hs a sextant would read (12 m, 1.5' on the arc, the
// limb given) and corrected again, as `tabrelix fix` corrects it.
double throughTheSextant(double hoDeg, double sdDeg, double hpDeg, ship::Limb limb) {
  ship::CorrectionInputs in;
  in.sextant.heightOfEyeM = 12;
  in.sextant.indexErrorMin = 1.5;
  in.semiDiameterDeg = sdDeg;
  in.horizontalParallaxDeg = hpDeg;
  in.sextant.limb = limb;
  in.hsDeg = *ship::presetSextantAltitudeDeg(hoDeg, in);
  return ship::correctAltitude(in).hoDeg;
}

TEST(MeridianLatitude, TheLatitudeRuleGivesBackTheLatitudeItWasBuiltFrom) {
  struct Case {
    const char* what;
    double latDeg, decDeg;
    bool lowerTransit;
  };
  const Case cases[] = {
      {"Sun south, same names", 41.33, 23.44, false},
      {"Sun south, contrary names", 41.33, -23.44, false},
      {"Sun north of a southern ship", -33.86, 10.5, false},
      {"Sun north, both south", -5.0, -20.0, false},
      {"on the equator", 0.0, 12.0, false},
      {"a star at lower transit, north", 65.0, 60.0, true},
      {"a star at lower transit, south", -70.0, -45.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // On the meridian: the upper transit at LHA 0, the lower at 180.
    const double lha = c.lowerTransit ? 180.0 : 0.0;
    const double exact = altitudeByHand(c.latDeg, 0.0, lha, c.decDeg);
    const double ho =
        throughTheSextant(exact, c.lowerTransit ? 0 : 16.0 / 60, c.lowerTransit ? 0 : 0.15 / 60,
                          c.lowerTransit ? ship::Limb::centre : ship::Limb::lower);
    const bool north = !c.lowerTransit && c.decDeg > c.latDeg;
    const auto m = fix::meridianLatitude(ho, c.decDeg, north, c.lowerTransit);
    ASSERT_TRUE(m.ok()) << m.reason();
    EXPECT_NEAR(m->latitudeDeg * 60, c.latDeg * 60, 0.1);
  }
  EXPECT_FALSE(fix::meridianLatitude(-2.0, 10.0, false, false).ok());
}

TEST(PolarisLatitude, TheRuleAgreesWithTheExactLatitudeAtRandomInstantsAndLatitudes) {
  std::mt19937 random(17);
  std::uniform_real_distribution<double> years(2000.0, 2060.0), lats(0.0, 70.0),
      lons(-180.0, 180.0);
  double worst = 0;
  for (int i = 0; i < 300; ++i) {
    const double year = years(random), lat = lats(random), lon = lons(random);
    const almanac::UtcSeconds t = (year - 2000.0) * 365.25 * 86400.0;
    const auto sky = polarisAt(theAlmanac(), 0.0, t);
    ASSERT_TRUE(sky.ok()) << sky.reason();
    const double gha = sky->ghaAriesDeg + sky->place.shaDeg;
    const double ho = altitudeByHand(lat, lon, gha, sky->place.decDeg);
    const auto rule = polarisLatitudeAt(theAlmanac(), 0.0, ho, t, lon);
    ASSERT_TRUE(rule.ok()) << rule.reason() << " at " << lat;
    EXPECT_NEAR(rule->exactLatitudeDeg, lat, 1e-9);
    EXPECT_NEAR(rule->latitudeDeg * 60, lat * 60, 0.2) << "year " << year << " lat " << lat;
    worst = std::max(worst, std::fabs(rule->differenceArcmin));
    // The tables' constants keep every correction positive.
    EXPECT_GT(rule->a0Arcmin, 0);
    EXPECT_GT(rule->a1Arcmin, 0);
    EXPECT_GT(rule->a2Arcmin, 0);
  }
  EXPECT_LT(worst, 0.2);
  RecordProperty("worstDifferenceArcmin", std::to_string(worst));
}

TEST(PolarisLatitude, WorkedJustSouthOfTheEquatorWhereItStillStandsAboveTheHorizon) {
  // Polaris circles the pole at about 0°38': near its upper transit it is
  // seen from a little south of the equator (0°03' S: Ho about +0.58°).
  const almanac::UtcSeconds t = 26.0 * 365.25 * 86400.0;
  const auto sky = polarisAt(theAlmanac(), 0.0, t);
  ASSERT_TRUE(sky.ok()) << sky.reason();
  const double gha = sky->ghaAriesDeg + sky->place.shaDeg;
  const double polarDistance = 90.0 - sky->place.decDeg;
  for (const double lat : {-0.05, -0.3, -polarDistance + 0.05}) {
    SCOPED_TRACE(lat);
    const double lon = std::remainder(-gha + 10.0, 360.0);  // LHA of Polaris 10°
    const double ho = altitudeByHand(lat, lon, gha, sky->place.decDeg);
    ASSERT_GE(ho, 0.0);
    const auto rule = polarisLatitudeAt(theAlmanac(), 0.0, ho, t, lon);
    ASSERT_TRUE(rule.ok()) << rule.reason();
    EXPECT_NEAR(rule->exactLatitudeDeg, lat, 1e-9);
    EXPECT_NEAR(rule->latitudeDeg * 60, lat * 60, 0.2);
  }
  // Further south, or at a lower hour of its circle, it is below the
  // horizon: said so, not put on the equator.
  const double ho = altitudeByHand(-10.0, 20.0, gha, sky->place.decDeg);
  const auto rule = polarisLatitudeAt(theAlmanac(), 0.0, ho, t, 20.0);
  ASSERT_FALSE(rule.ok());
  EXPECT_NE(rule.reason().find("below the horizon"), std::string::npos);
  EXPECT_EQ(rule.reason().find("equator"), std::string::npos);
}

// The printed tables of a year are the sight's own working at the tables'
// arguments: a Polaris sight taken at the middle of a month, at a column's
// middle LHA Aries, with Ho equal to a row's latitude, is worked with the
// very a0, a1 and a2 the book prints, and its azimuth is the book's.
TEST(PolarisTables, AreTheSightsWorkingAtTheTablesArguments) {
  const auto year = polarisYear(theAlmanac(), 0.0, 2026);
  ASSERT_TRUE(year.ok()) << year.reason();
  const PolarisTables tables = polarisTables(*year);
  const struct {
    int month;
    std::size_t column, latRow;
  } cases[] = {{1, 0, 1}, {3, 7, 6}, {6, 17, 9}, {9, 26, 12}, {12, 35, 11}};
  for (const auto& c : cases) {
    const almanac::UtcSeconds t = fix::polarisMonthMiddle(2026, c.month);
    const auto sky = polarisAt(theAlmanac(), 0.0, t);
    ASSERT_TRUE(sky.ok()) << sky.reason();
    const double lha = polarisColumnMiddleDeg(c.column);
    const double lon = std::remainder(lha - sky->ghaAriesDeg, 360.0);
    const double ho = kPolarisLatitudes[c.latRow];
    const auto rule = polarisLatitudeAt(theAlmanac(), 0.0, ho, t, lon);
    ASSERT_TRUE(rule.ok()) << rule.reason();
    const std::size_t column = c.column;
    EXPECT_NEAR(rule->a0Arcmin, tables.a0Arcmin[column * 10 + 5], 1e-9);
    EXPECT_NEAR(rule->a1Arcmin, tables.a1Arcmin[column][c.latRow], 1e-9);
    EXPECT_NEAR(rule->a2Arcmin, tables.a2Arcmin[column][c.month - 1], 1e-9);
  }
}

// Every figure of the tables is positive in the years they are printed
// for (at their ends Polaris stands 55′ from the pole, near the most the
// constants allow) and between: a navigator only ever adds.
TEST(PolarisTables, EveryCorrectionIsPositiveInTheYearsPrinted) {
  for (const int y : {kPolarisTablesFirstYear, 2026, 2102, kPolarisTablesLastYear}) {
    SCOPED_TRACE(y);
    const auto year = polarisYear(theAlmanac(), 0.0, y);
    ASSERT_TRUE(year.ok()) << year.reason();
    const PolarisTables t = polarisTables(*year);
    EXPECT_GT(*std::min_element(t.a0Arcmin.begin(), t.a0Arcmin.end()), 0);
    for (std::size_t c = 0; c < kPolarisColumns; ++c) {
      EXPECT_GT(*std::min_element(t.a1Arcmin[c].begin(), t.a1Arcmin[c].end()), 0);
      EXPECT_GT(*std::min_element(t.a2Arcmin[c].begin(), t.a2Arcmin[c].end()), 0);
    }
  }
}

}  // namespace
}  // namespace tabrelix::daysights
