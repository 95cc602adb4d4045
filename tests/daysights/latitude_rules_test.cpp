// The latitude from a meridian altitude and from Polaris, against sights
// built backwards from a known latitude: the altitude worked by the test's
// own spherical formula from the almanac's place, every correction of the
// fix undone to a sextant altitude and done again, then the rule asked.
#include "fix/latitude_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "almanac/time.h"
#include "cli/fix/built_in_almanac.h"
#include "daysights/polaris_sight.h"
#include "fix/altitude_corrections.h"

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
double throughTheSextant(double hoDeg, double sdDeg, double hpDeg, fix::Limb limb) {
  fix::CorrectionInputs in;
  in.heightOfEyeM = 12;
  in.indexErrorMin = 1.5;
  in.semiDiameterDeg = sdDeg;
  in.horizontalParallaxDeg = hpDeg;
  in.limb = limb;
  in.hsDeg = *fix::presetSextantAltitudeDeg(hoDeg, in);
  return fix::correctAltitude(in).hoDeg;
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
                          c.lowerTransit ? fix::Limb::centre : fix::Limb::lower);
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
    // The tables' constants keep a0 and a1 positive (a2, the place's
    // drift from the year's mean, may dip a little below 0 in January and
    // December, where the rule's own sum stays exact).
    EXPECT_GT(rule->a0Arcmin, 0);
    EXPECT_GT(rule->a1Arcmin, 0);
  }
  EXPECT_LT(worst, 0.2);
  RecordProperty("worstDifferenceArcmin", std::to_string(worst));
}

TEST(PolarisLatitude, RefusedSouthOfTheEquator) {
  const almanac::UtcSeconds t = 26.0 * 365.25 * 86400.0;
  const auto sky = polarisAt(theAlmanac(), 0.0, t);
  const double ho =
      altitudeByHand(-10.0, 20.0, sky->ghaAriesDeg + sky->place.shaDeg, sky->place.decDeg);
  const auto rule = polarisLatitudeAt(theAlmanac(), 0.0, ho, t, 20.0);
  ASSERT_FALSE(rule.ok());
  EXPECT_NE(rule.reason().find("south of the equator"), std::string::npos);
}

}  // namespace
}  // namespace tabrelix::daysights
