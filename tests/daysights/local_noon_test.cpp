// Local apparent noon against the almanac itself, worked apart: the instant
// at which the Sun's GHA plus the ship's longitude (the ship moved by the
// test's own mid-latitude sailing) is 0, found by bisection; and the moment
// of greatest altitude on a ship running south against the navigator's rule
// t = 15.28 s × |tan φ − tan δ| × (the change of altitude in ′ an hour).
#include "daysights/local_noon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "almanac/time.h"
#include "cli/fix/built_in_almanac.h"
#include "ship/altitude_corrections.h"

namespace tabrelix::daysights {
namespace {

using cli::fix::testing::theAlmanac;
constexpr double kRad = std::numbers::pi / 180;

almanac::UtcSeconds secondsAt(const char* iso) {
  return almanac::utcSecondsOf(*almanac::parseUtcTime(iso));
}

// The ship's position at `t` on a steady course: the test's own sailing.
ship::GeoPoint shipAt(const ship::Track& track, almanac::UtcSeconds t) {
  const double hours = (t - track.drTimeSec) / 3600.0;
  const double north = track.speedKn * hours * std::cos(track.courseDeg * kRad);
  const double east = track.speedKn * hours * std::sin(track.courseDeg * kRad);
  const double lat = track.dr.latDeg + north / 60.0;
  const double midLat = (track.dr.latDeg + lat) / 2.0;
  return {lat, track.dr.lonDeg + east / (60.0 * std::cos(midLat * kRad))};
}

// GHA + the ship's longitude, in (−180, 180], at `t`.
double lhaAt(const ship::Track& track, almanac::UtcSeconds t) {
  const auto instant = almanac::makeInstant(almanac::utcDateTimeAt(t));
  const double gha = theAlmanac().place(almanac::sun, *instant)->ghaDeg;
  double lha = std::fmod(gha + shipAt(track, t).lonDeg, 360.0);
  if (lha > 180) lha -= 360;
  if (lha <= -180) lha += 360;
  return lha;
}

// The instant within ±2 h of `near` at which the LHA is 0, by bisection.
almanac::UtcSeconds passageByBisection(const ship::Track& track, almanac::UtcSeconds near) {
  double low = near - 7200, high = near + 7200;
  while (high - low > 0.01) {
    const double mid = (low + high) / 2;
    (lhaAt(track, mid) < 0 ? low : high) = mid;
  }
  return (low + high) / 2;
}

struct NoonCase {
  const char* what;
  const char* date;
  double latDeg, lonDeg, courseDeg, speedKn;
  double toleranceSec;
};

TEST(LocalNoon, MeridianPassageAgreesWithTheAlmanacsOwnHourAngle) {
  const NoonCase cases[] = {
      {"stopped, 41 N 65 W, midsummer", "2026-06-21", 41.33, -65.5, 0, 0, 1.0},
      {"stopped, 33 S 151 E, equinox", "2026-03-20", -33.86, 151.2, 0, 0, 1.0},
      {"stopped, near the date line", "2026-11-03", 10.0, 179.9, 0, 0, 1.0},
      {"running west 20 kn at 50 N", "2026-09-10", 50.0, -20.0, 270, 20, 3.0},
      {"running east 25 kn at 60 N", "2026-12-24", 60.0, 5.0, 90, 25, 3.0},
      {"running SW 15 kn", "2026-05-01", 12.0, -40.0, 225, 15, 3.0},
  };
  for (const NoonCase& c : cases) {
    SCOPED_TRACE(c.what);
    ship::Track track;
    track.dr = {c.latDeg, c.lonDeg};
    track.drTimeSec = secondsAt((std::string(c.date) + "T08:00:00Z").c_str());
    track.courseDeg = c.courseDeg;
    track.speedKn = c.speedKn;
    const auto noon =
        localNoon(theAlmanac(), 0.0, track, *almanac::parseUtcDate(c.date), ship::SextantSetting{});
    ASSERT_TRUE(noon.ok()) << noon.reason();
    const double truth = passageByBisection(track, noon->passage.atSec);
    EXPECT_NEAR(noon->passage.atSec, truth, c.toleranceSec);
    // The local day asked for: the passage falls on that date by the ship's time.
    EXPECT_NEAR(noon->passage.atSec - secondsAt((std::string(c.date) + "T12:00:00Z").c_str()),
                -c.lonDeg * 240, 3600.0);
  }
}

TEST(LocalNoon, TheSunStopsRisingLaterOnAShipRunningTowardIt) {
  // 40 N, 20 kn due south at the March equinox: the Sun to the south climbs
  // 20' an hour by the ship's run and about 1' an hour by its own move north.
  ship::Track track;
  track.dr = {40.0, -30.0};
  track.drTimeSec = secondsAt("2026-03-20T10:00:00Z");
  track.courseDeg = 180;
  track.speedKn = 20;
  const auto noon = localNoon(theAlmanac(), 0.0, track, *almanac::parseUtcDate("2026-03-20"),
                              ship::SextantSetting{});
  ASSERT_TRUE(noon.ok()) << noon.reason();
  const double phi = noon->passage.position.latDeg * kRad, delta = noon->decDeg * kRad;
  const double climbArcminPerHour = 20.0 + noon->decRateArcminPerHour;
  const double ruleSec = 15.28 * std::fabs(std::tan(phi) - std::tan(delta)) * climbArcminPerHour;
  EXPECT_NEAR(noon->greatest.afterPassageSec, ruleSec, 3.0);
  EXPECT_GT(ruleSec, 250);
  // Higher by the climb over half that time: R t / 2.
  EXPECT_NEAR(noon->greatest.higherArcmin, climbArcminPerHour / 3600 * ruleSec / 2, 0.02);
  EXPECT_EQ(noon->bearsNorth, false);
  EXPECT_NEAR(noon->northSpeedKn, -20.0, 1e-6);
}

// The Sun's altitude at the ship at `t` by the test's own formula,
// sin h = sin φ sin δ + cos φ cos δ cos LHA.
double altitudeAt(const ship::Track& track, almanac::UtcSeconds t) {
  const auto instant = almanac::makeInstant(almanac::utcDateTimeAt(t));
  const auto sun = theAlmanac().place(almanac::sun, *instant);
  const ship::GeoPoint at = shipAt(track, t);
  const double lat = at.latDeg * kRad, dec = sun->decDeg * kRad;
  const double lha = (sun->ghaDeg + at.lonDeg) * kRad;
  return std::asin(std::sin(lat) * std::sin(dec) + std::cos(lat) * std::cos(dec) * std::cos(lha)) /
         kRad;
}

TEST(LocalNoon, TheGreatestAltitudeFarFromThePassageIsFoundWhereItIs) {
  // Near the pole the Sun's altitude changes little through the day, and a
  // ship's run moves it for hours: at 88° N running north at 15 kn the Sun
  // stands highest an hour and a half before the passage (the rule's
  // 15.28 s × |tan φ − tan δ| × 15 gives some 6,500 s; it is a first
  // order figure). The truth here: the test's own altitude along the
  // test's own track, every twenty seconds for three hours either side.
  struct Case {
    const char* what;
    double latDeg, courseDeg, speedKn;
    const char* drTime;
  };
  const Case cases[] = {
      {"88 N running north at 15 kn", 88.0, 0, 15, "2026-06-21T11:00:00Z"},
      {"75 N running north at 30 kn", 75.0, 0, 30, "2026-06-21T10:00:00Z"},
      {"86 N running south at 20 kn", 86.0, 180, 20, "2026-06-21T11:00:00Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ship::Track track;
    track.dr = {c.latDeg, 10.0};
    track.drTimeSec = secondsAt(c.drTime);
    track.courseDeg = c.courseDeg;
    track.speedKn = c.speedKn;
    const auto noon = localNoon(theAlmanac(), 0.0, track, *almanac::parseUtcDate("2026-06-21"),
                                ship::SextantSetting{});
    ASSERT_TRUE(noon.ok()) << noon.reason();
    double best = noon->passage.atSec, highest = altitudeAt(track, best);
    for (double t = noon->passage.atSec - 3 * 3600.0; t <= noon->passage.atSec + 3 * 3600.0;
         t += 20.0)
      if (const double h = altitudeAt(track, t); h > highest) {
        highest = h;
        best = t;
      }
    EXPECT_FALSE(noon->greatest.beyondSearch);
    EXPECT_NEAR(noon->greatest.atSec, best, 30.0);
    EXPECT_NEAR(noon->greatest.altitudeDeg, highest, 0.05 / 60);
    EXPECT_GT(std::fabs(noon->greatest.afterPassageSec), 1000.0);
  }
}

TEST(LocalNoon, TheMeridianAltitudeAndThePresetHs) {
  ship::Track track;
  track.dr = {41.33, -65.5};
  track.drTimeSec = secondsAt("2026-06-21T12:00:00Z");
  ship::SextantSetting sextant;
  sextant.heightOfEyeM = 12;
  sextant.indexErrorMin = -1.5;
  const auto noon =
      localNoon(theAlmanac(), 0.0, track, *almanac::parseUtcDate("2026-06-21"), sextant);
  ASSERT_TRUE(noon.ok()) << noon.reason();
  // On the meridian: 90° − (φ − δ), the Sun to the south.
  EXPECT_NEAR(noon->hoDeg, 90.0 - (41.33 - noon->decDeg), 1e-6);
  EXPECT_NEAR(noon->decDeg, 23.44, 0.01);
  // The preset Hs gives that Ho again through the fix's own corrections.
  ASSERT_TRUE(noon->presetHsDeg.has_value());
  ship::CorrectionInputs in;
  in.hsDeg = *noon->presetHsDeg;
  in.sextant.heightOfEyeM = 12;
  in.sextant.indexErrorMin = -1.5;
  in.semiDiameterDeg = noon->semiDiameterDeg;
  in.horizontalParallaxDeg = noon->horizontalParallaxDeg;
  in.sextant.limb = ship::Limb::lower;
  EXPECT_NEAR(ship::correctAltitude(in).hoDeg, noon->hoDeg, 1e-8);
  // By hand: + dip 1.76√12 = 6.10', + refraction 0.32' (0.0167° / tan 72°), − parallax
  // 0.15' cos 72° = 0.05', − SD 15.74' (the Sun near aphelion), − 1.5' off the arc.
  EXPECT_NEAR((*noon->presetHsDeg - noon->hoDeg) * 60, 6.10 + 0.32 - 0.05 - 15.74 - 1.5, 0.03);
  // A stopped ship: greatest altitude within a few seconds of the passage,
  // and no higher to a thousandth of a minute.
  EXPECT_NEAR(noon->greatest.afterPassageSec, 0.0, 5.0);
  EXPECT_LT(noon->greatest.higherArcmin, 0.001);
}

TEST(LocalNoon, PolarNightHasNoPreset) {
  ship::Track track;
  track.dr = {78.0, 15.0};
  track.drTimeSec = secondsAt("2026-12-21T12:00:00Z");
  const auto noon = localNoon(theAlmanac(), 0.0, track, *almanac::parseUtcDate("2026-12-21"),
                              ship::SextantSetting{});
  ASSERT_TRUE(noon.ok()) << noon.reason();
  EXPECT_LT(noon->hoDeg, -10);
  EXPECT_FALSE(noon->presetHsDeg.has_value());
}

TEST(LocalNoon, TheShipsDateIsTheDateOfTheZoneSheKeeps) {
  // At 179°30' E, zone -12 and zone +12 (a ship that has not changed her
  // date) name days a day apart: the noon of the 20th by each falls on the
  // 20th by that zone's clock, at 12 h zone time give or take the equation
  // of time and the 2 minutes the meridian lies from the zone's.
  ship::Track track;
  track.dr = {-10.0, 179.5};
  track.drTimeSec = secondsAt("2026-03-20T00:00:00Z");
  for (const double zd : {-12.0, +12.0}) {
    SCOPED_TRACE(zd);
    const auto noon = localNoon(theAlmanac(), 0.0, track, *almanac::parseUtcDate("2026-03-20"),
                                ship::SextantSetting{}, zd);
    ASSERT_TRUE(noon.ok()) << noon.reason();
    const almanac::UtcSeconds zoneNoon = secondsAt("2026-03-20T12:00:00Z") + zd * 3600.0;
    EXPECT_NEAR(noon->passage.atSec, zoneNoon, 20 * 60.0);
    EXPECT_NEAR(noon->passage.atSec, passageByBisection(track, noon->passage.atSec), 1.0);
  }
}

TEST(LocalNoon, ZoneDescriptions) {
  EXPECT_EQ(zoneDescriptionOf(-65.5), 4);
  EXPECT_EQ(zoneDescriptionOf(151.2), -10);
  EXPECT_EQ(zoneDescriptionOf(7.4), 0);
  EXPECT_EQ(zoneDescriptionOf(-7.6), 1);
}

}  // namespace
}  // namespace tabrelix::daysights
