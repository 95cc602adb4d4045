// The moment the Sun stands at an altitude, wherever it is searched for (the
// planner's twilight, the compass's amplitude), held to the almanac itself:
// at each moment found, the Sun's altitude worked here by the spherical
// formula from the almanac's GHA and declination at the ship's position must
// be the target within what the altitude changes in one second of time.
// The visible moment's altitude comes from the fix's corrections and is not
// restated here.
#include "ship/sun_at_altitude.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "daysights/compass_check.h"
#include "plan/built_in_almanac.h"
#include "plan/twilight.h"

namespace tabrelix::plan {
namespace {

using testing::theAlmanac;

constexpr double radPerDeg = 3.14159265358979323846 / 180.0;

// sin h = sin φ sin δ + cos φ cos δ cos LHA, from the almanac's own Sun.
double almanacSunAltitudeDeg(almanac::UtcSeconds atSec, const ship::GeoPoint& at) {
  const auto instant = almanac::makeInstant(almanac::utcDateTimeAt(atSec), 0.0);
  EXPECT_TRUE(instant);
  const auto sun = theAlmanac().skyAt(*instant).placeWithoutRates(almanac::sun);
  EXPECT_TRUE(sun);
  const double lat = at.latDeg * radPerDeg, dec = sun->decDeg * radPerDeg;
  const double lha = (sun->ghaDeg + at.lonDeg) * radPerDeg;
  return std::asin(std::sin(lat) * std::sin(dec) + std::cos(lat) * std::cos(dec) * std::cos(lha)) /
         radPerDeg;
}

// The moment holds when the altitude there misses the target by less than
// the altitude's change in a second (the ship held where it is).
void expectAtAltitude(almanac::UtcSeconds atSec, const ship::GeoPoint& at, double targetDeg) {
  const double h = almanacSunAltitudeDeg(atSec, at);
  const double perSecondDeg = std::fabs(almanacSunAltitudeDeg(atSec + 1.0, at) - h);
  EXPECT_GT(perSecondDeg, 0);
  EXPECT_LE(std::fabs(h - targetDeg), perSecondDeg)
      << "missed by " << (h - targetDeg) * 3600 << "\" at " << atSec;
}

almanac::UtcDateTime dateOf(const std::string& text) {
  return *almanac::parseUtcDate(text);
}

struct Voyage {
  const char* date;
  double latDeg, lonDeg, courseDeg, speedKn;
};
constexpr Voyage voyages[] = {
    {"2026-06-21", 36.15, -140.0, 245, 12}, {"2026-12-24", -33.9, 151.2, 0, 0},
    {"2026-03-20", 0.0, -30.0, 180, 20},    {"2026-09-23", 60.0, 5.0, 90, 25},
    {"2026-06-21", 60.0, -20.0, 200, 15},
};

ship::Track trackOf(const Voyage& v) {
  return {{v.latDeg, v.lonDeg}, almanac::utcSecondsOf(dateOf(v.date)), v.courseDeg, v.speedKn, {}};
}

TEST(SunAtAltitude, EveryTwilightMomentIsTheAlmanacsSunAtItsLimit) {
  for (const Voyage& v : voyages) {
    for (const TwilightPart part : {TwilightPart::morning, TwilightPart::evening}) {
      SCOPED_TRACE(std::string(v.date) + " at " + std::to_string(v.latDeg) +
                   (part == TwilightPart::morning ? " morning" : " evening"));
      const auto times = twilightOf(theAlmanac(), 0, trackOf(v), part, dateOf(v.date));
      ASSERT_TRUE(times);
      const bool morning = part == TwilightPart::morning;
      const std::pair<const TwilightEvent*, double> events[] = {
          {&times->sun, times->sunriseLimitDeg},
          {&times->civil, -6.0},
          {&times->nautical, -12.0},
          {&times->start, morning ? morningStartSunDeg : eveningStartSunDeg}};
      int found = 0;
      for (const auto& [event, limitDeg] : events) {
        if (event->kind != TwilightEvent::Kind::at) continue;
        ++found;
        expectAtAltitude(event->atSec, event->position, limitDeg);
      }
      EXPECT_GE(found, 1);
    }
  }
}

TEST(SunAtAltitude, EveryAmplitudeMomentIsTheAlmanacsSunAtItsAltitude) {
  for (const Voyage& v : voyages) {
    for (const auto event : {ship::HorizonEvent::rising, ship::HorizonEvent::setting}) {
      SCOPED_TRACE(std::string(v.date) + " at " + std::to_string(v.latDeg));
      ship::SextantSetting sextant;
      sextant.heightOfEyeM = 10;
      const auto a =
          daysights::sunAmplitude(theAlmanac(), 0, trackOf(v), dateOf(v.date), event, sextant);
      ASSERT_TRUE(a);
      ASSERT_TRUE(a->theoretical && a->visible);
      expectAtAltitude(a->theoretical->moment.atSec, a->theoretical->moment.position, 0.0);
      // The visible moment: the centre below the celestial horizon by what the
      // dip and the refraction lift it, less its semi-diameter.
      EXPECT_LT(a->visible->altitudeDeg, 0);
      EXPECT_GT(a->visible->altitudeDeg, -1);
    }
  }
}

TEST(SunAtAltitude, AShipAtRestIsTheFixedPlaceAndTheWrongWayIsSaid) {
  const ship::Track still{{50.0, -4.0}, almanac::utcSecondsOf(dateOf("2026-09-23")), 0, 0, {}};
  // Sunrise near 06:15 UTC there: the search from 05:30 finds it, the place unmoved.
  const double guess = still.drTimeSec + 5.5 * 3600;
  const auto rising =
      ship::sunAtAltitude(theAlmanac(), 0, still, guess, -0.83, ship::HorizonEvent::rising);
  ASSERT_TRUE(rising);
  EXPECT_EQ(rising->position.latDeg, 50.0);
  EXPECT_EQ(rising->position.lonDeg, -4.0);
  expectAtAltitude(rising->atSec, rising->position, -0.83);
  // In the morning the Sun climbs: it does not set then.
  EXPECT_FALSE(
      ship::sunAtAltitude(theAlmanac(), 0, still, guess, -0.83, ship::HorizonEvent::setting));
}

}  // namespace
}  // namespace tabrelix::plan
