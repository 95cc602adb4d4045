// The sky of the plan against truth from outside it: Hc and Zn of every
// body against the classical altitude and azimuth formulas worked here in
// long double from the almanac's own GHA and declination, at random DRs and
// instants, on the 180° meridian and 0.1° from either pole; the preset Hs
// against the fix's own corrections; the order and notes a navigator expects.
#include "plan/sky.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "plan/built_in_almanac.h"
#include "ship/altitude_corrections.h"

namespace tabrelix::plan {
namespace {

using testing::theAlmanac;

constexpr long double degree = 3.14159265358979323846264338327950288L / 180;

// Hc by the law of cosines and Zn from the azimuth angle named by the LHA,
// as the navigator's textbooks give them.
struct Classical {
  long double hcDeg, znDeg;
};
Classical classical(double ghaDeg, double decDeg, double latDeg, double lonDeg) {
  const long double lat = latDeg * degree, dec = decDeg * degree;
  long double lha = std::fmod(static_cast<long double>(ghaDeg) + lonDeg, 360.0L);
  if (lha < 0) lha += 360;
  const long double sinHc =
      std::sin(lat) * std::sin(dec) + std::cos(lat) * std::cos(dec) * std::cos(lha * degree);
  const long double hc = std::asin(sinHc);
  long double cosZ = (std::sin(dec) - std::sin(lat) * sinHc) / (std::cos(lat) * std::cos(hc));
  cosZ = std::fmax(-1.0L, std::fmin(1.0L, cosZ));
  const long double z = std::acos(cosZ) / degree;
  return {hc / degree, lha > 180 ? z : 360 - z};
}

void expectSkyMatches(almanac::UtcSeconds at, const ship::GeoPoint& dr) {
  const auto instant = almanac::makeInstant(almanac::utcDateTimeAt(at));
  ASSERT_TRUE(instant);
  const almanac::Sky truthSky = theAlmanac().skyAt(*instant);
  const auto view = skyAt(theAlmanac(), at, 0.0, dr, {}, {});
  ASSERT_TRUE(view) << view.reason();
  ASSERT_EQ(view->bodies.size(), 64u);  // Sun, Moon, four planets, 57 stars and Polaris
  for (const BodyView& b : view->bodies) {
    SCOPED_TRACE(b.name);
    const auto truth = truthSky.place(b.body);
    ASSERT_TRUE(truth);
    const Classical c = classical(truth->ghaDeg, truth->decDeg, dr.latDeg, dr.lonDeg);
    EXPECT_NEAR(b.place.altitudeDeg, static_cast<double>(c.hcDeg), 0.1 / 60);
    if (c.hcDeg < 89.9) {  // the azimuth of a body in the zenith means nothing
      const double dz = std::remainder(b.place.azimuthDeg - static_cast<double>(c.znDeg), 360.0);
      EXPECT_NEAR(dz, 0.0, 0.05);
    }
  }
}

TEST(PlanSky, HcAndZnOfEveryBodyAtRandomDrsAndInstants) {
  std::mt19937 random(20260621);
  std::uniform_real_distribution<double> lat(-89.9, 89.9), lon(-180, 180), days(-9000, 9000);
  for (int trial = 0; trial < 40; ++trial) {
    const ship::GeoPoint dr{lat(random), lon(random)};
    const almanac::UtcSeconds at = 8.5e8 + days(random) * 86400.0;
    SCOPED_TRACE(std::to_string(dr.latDeg) + " " + std::to_string(dr.lonDeg) + " at " +
                 almanac::formatUtcText(at));
    expectSkyMatches(at, dr);
  }
}

TEST(PlanSky, HcAndZnOnTheDateLineAndNextToThePoles) {
  const almanac::UtcSeconds at = almanac::utcSecondsOf(*almanac::parseUtcTime("2026-06-22T05:00Z"));
  for (const ship::GeoPoint dr :
       {ship::GeoPoint{36.15, 180}, ship::GeoPoint{-20, -180}, ship::GeoPoint{89.9, 37},
        ship::GeoPoint{-89.9, -123}, ship::GeoPoint{89.9, 180}, ship::GeoPoint{-89.9, 180}}) {
    SCOPED_TRACE(std::to_string(dr.latDeg) + " " + std::to_string(dr.lonDeg));
    expectSkyMatches(at, dr);
  }
}

TEST(PlanSky, PresetHsGivesBackHcThroughTheFixsCorrections) {
  const almanac::UtcSeconds at = almanac::utcSecondsOf(*almanac::parseUtcTime("2026-06-22T05:00Z"));
  const ship::SextantSetting sextant{3.2, 1.4, 18, 1004, ship::Limb::lower};
  const auto view = skyAt(theAlmanac(), at, 0.0, {36.15, -140.08}, sextant, {});
  ASSERT_TRUE(view);
  int checked = 0;
  for (const BodyView& b : view->bodies) {
    SCOPED_TRACE(b.name);
    if (!b.presetHsDeg) {
      // Only a body too far below the horizon for the fix to reduce has none.
      EXPECT_LT(b.place.altitudeDeg, -0.5);
      continue;
    }
    ship::SextantSetting taken = sextant;
    taken.limb = b.figures.hasLimbs ? ship::Limb::lower : ship::Limb::centre;
    ship::CorrectionInputs in{*b.presetHsDeg, taken, b.figures.semiDiameterDeg,
                              b.figures.horizontalParallaxDeg, b.figures.isMoon};
    EXPECT_NEAR(ship::correctAltitude(in).hoDeg, b.place.altitudeDeg, 1e-8);
    ++checked;
  }
  EXPECT_GT(checked, 20);
}

TEST(PlanSky, NotesSayWhyABodyIsNotProposed) {
  const almanac::UtcSeconds at = almanac::utcSecondsOf(*almanac::parseUtcTime("2026-06-22T05:00Z"));
  const auto view = skyAt(theAlmanac(), at, 0.0, {36.15, -140.08}, {}, {});
  ASSERT_TRUE(view);
  bool belowSeen = false;
  for (const BodyView& b : view->bodies) {
    SCOPED_TRACE(b.name);
    const double hc = b.place.altitudeDeg;
    const BodyNote expected = hc < 0              ? BodyNote::belowHorizon
                              : b.magnitude > 2.5 ? BodyNote::tooFaint
                              : hc < 15           ? BodyNote::tooLow
                              : hc > 70           ? BodyNote::tooHigh
                                                  : BodyNote::none;
    EXPECT_EQ(b.note, expected);
    // Every body above the horizon comes before every one below it.
    if (hc < 0) belowSeen = true;
    if (belowSeen) {
      EXPECT_LT(hc, 0);
    }
  }
}

TEST(PlanSky, BodiesAwayFromTheSunAndBrighterOnesComeFirst) {
  // Same brightness: the one opposite the Sun first; same side: the brighter first.
  EXPECT_LT(sightOrderKey(1.0, 180), sightOrderKey(1.0, 10));
  EXPECT_LT(sightOrderKey(-1.5, 90), sightOrderKey(2.0, 90));
}

}  // namespace
}  // namespace tabrelix::plan
