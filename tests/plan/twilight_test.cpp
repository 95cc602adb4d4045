// Twilight at the ship against the almanac's own daily page: at a stopped
// ship on the Greenwich meridian the times are the page's to the minute;
// at 12 kn on course 090 each time moves by what the ship's change of
// longitude gives, figured here apart from the engine; polar day and night
// are said as such.
#include "plan/twilight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "almanac/daily_page.h"
#include "plan/built_in_almanac.h"

namespace tabrelix::plan {
namespace {

using testing::theAlmanac;
using Kind = TwilightEvent::Kind;

almanac::UtcDateTime dateOf(const std::string& text) {
  return *almanac::parseUtcDate(text);
}

// The UT of an event of the daily page, seconds from 2000.
double pageTimeSec(const almanac::DailyPage& page, const almanac::DayEvent& e) {
  EXPECT_EQ(e.kind, almanac::DayEvent::Kind::at);
  return almanac::utcSecondsOf(page.date) + e.hoursUt * 3600.0;
}

struct Case {
  const char* date;
  double latDeg;
};
constexpr Case cases[] = {
    {"2026-06-21", 36.15}, {"2026-12-24", -33.9}, {"2026-03-20", 0.0}, {"2026-09-23", 52.0}};

TEST(PlanTwilight, StoppedShipOnTheMeridianKeepsThePagesTimes) {
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.date) + " at " + std::to_string(c.latDeg));
    const auto page = almanac::dailyPage(theAlmanac(), dateOf(c.date), 0.0, std::vector{c.latDeg});
    ASSERT_TRUE(page);
    const almanac::Phenomena& p = page->phenomena[0];
    const ship::Track stopped{{c.latDeg, 0}, almanac::utcSecondsOf(dateOf(c.date)), 0, 0, {}};
    const auto morning =
        twilightOf(theAlmanac(), 0, stopped, TwilightPart::morning, dateOf(c.date));
    const auto evening =
        twilightOf(theAlmanac(), 0, stopped, TwilightPart::evening, dateOf(c.date));
    ASSERT_TRUE(morning && evening);
    EXPECT_NEAR(morning->nautical.atSec, pageTimeSec(*page, p.nauticalTwilightBegins), 60);
    EXPECT_NEAR(morning->civil.atSec, pageTimeSec(*page, p.civilTwilightBegins), 60);
    EXPECT_NEAR(morning->sun.atSec, pageTimeSec(*page, p.sunrise), 60);
    EXPECT_NEAR(evening->sun.atSec, pageTimeSec(*page, p.sunset), 60);
    EXPECT_NEAR(evening->civil.atSec, pageTimeSec(*page, p.civilTwilightEnds), 60);
    EXPECT_NEAR(evening->nautical.atSec, pageTimeSec(*page, p.nauticalTwilightEnds), 60);
    // The suggested start lies where it is said to: in the evening between
    // sunset and the end of civil twilight, in the morning inside the window.
    EXPECT_GT(evening->start.atSec, evening->sun.atSec);
    EXPECT_LT(evening->start.atSec, evening->civil.atSec);
    EXPECT_GT(morning->start.atSec, morning->nautical.atSec);
    EXPECT_LT(morning->start.atSec, morning->civil.atSec);
    EXPECT_TRUE(morning->hasWindow() && evening->hasWindow());
  }
}

TEST(PlanTwilight, AShipSteamingEastMeetsEachTimeEarlierByItsChangeOfLongitude) {
  // The ship leaves 0° at 00:00 UTC making 12 kn due east: by the hour it is
  // v = 12 / (60 cos lat) degrees of longitude further east. An event that
  // comes at the same local time T0 (the page's UT on the meridian) comes at
  // UT = T0 − λ(UT)/15 h, so UT (1 + v/15) = T0: worked here, not by the engine.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.date) + " at " + std::to_string(c.latDeg));
    const auto page = almanac::dailyPage(theAlmanac(), dateOf(c.date), 0.0, std::vector{c.latDeg});
    ASSERT_TRUE(page);
    const double midnight = almanac::utcSecondsOf(dateOf(c.date));
    const double v = 12.0 / (60.0 * std::cos(c.latDeg * 3.14159265358979 / 180));
    const auto expected = [&](const almanac::DayEvent& e) {
      const double t0Hours = (pageTimeSec(*page, e) - midnight) / 3600.0;
      return midnight + t0Hours / (1 + v / 15) * 3600.0;
    };
    const ship::Track moving{{c.latDeg, 0}, midnight, 90, 12, {}};
    const auto morning = twilightOf(theAlmanac(), 0, moving, TwilightPart::morning, dateOf(c.date));
    const auto evening = twilightOf(theAlmanac(), 0, moving, TwilightPart::evening, dateOf(c.date));
    ASSERT_TRUE(morning && evening);
    const almanac::Phenomena& p = page->phenomena[0];
    EXPECT_NEAR(morning->nautical.atSec, expected(p.nauticalTwilightBegins), 60);
    EXPECT_NEAR(morning->sun.atSec, expected(p.sunrise), 60);
    EXPECT_NEAR(evening->sun.atSec, expected(p.sunset), 60);
    EXPECT_NEAR(evening->nautical.atSec, expected(p.nauticalTwilightEnds), 60);
    // The shift is real: several minutes by the evening.
    EXPECT_LT(evening->sun.atSec, pageTimeSec(*page, p.sunset) - 300);
    // The position given is the ship's at that time.
    EXPECT_NEAR(evening->sun.position.lonDeg, v * (evening->sun.atSec - midnight) / 3600.0, 1e-6);
  }
}

TEST(PlanTwilight, PolarDayAndNightAreSaidAsSuch) {
  const auto at = [](double lat, const char* date, TwilightPart part) {
    const ship::Track t{{lat, 20}, almanac::utcSecondsOf(dateOf(date)), 0, 0, {}};
    return *twilightOf(theAlmanac(), 0, t, part, dateOf(date));
  };
  const TwilightTimes midsummer = at(78, "2026-06-21", TwilightPart::evening);
  EXPECT_EQ(midsummer.sun.kind, Kind::alwaysAbove);
  EXPECT_EQ(midsummer.nautical.kind, Kind::alwaysAbove);
  EXPECT_FALSE(midsummer.hasWindow());
  const TwilightTimes winter = at(85, "2026-12-21", TwilightPart::morning);
  EXPECT_EQ(winter.civil.kind, Kind::alwaysBelow);
  EXPECT_FALSE(winter.hasWindow());
  // White nights: the Sun sets, but nautical twilight never ends.
  const TwilightTimes white = at(58, "2026-06-21", TwilightPart::evening);
  EXPECT_EQ(white.sun.kind, Kind::at);
  EXPECT_EQ(white.nautical.kind, Kind::alwaysAbove);
}

}  // namespace
}  // namespace tabrelix::plan

namespace tabrelix::plan {
namespace {

// The date of `t` on the clock of zone `zd` (UTC = ZT + ZD).
std::string zoneDateOf(almanac::UtcSeconds t, double zd) {
  return almanac::formatUtc(almanac::utcDateTimeAt(t - zd * 3600.0)).substr(0, 10);
}

TEST(PlanTwilight, TheShipsDateIsTheDateOfTheZoneSheKeeps) {
  // At 179°30' E a ship may keep zone -12 or, not yet having changed her
  // date, +12: the twilight "of the 20th" is a day apart in UTC, and each
  // falls on the 20th by her own clock.
  const ship::Track stopped{{-10.0, 179.5}, almanac::utcSecondsOf(dateOf("2026-03-20")), 0, 0, {}};
  for (const double zd : {-12.0, +12.0}) {
    for (const TwilightPart part : {TwilightPart::morning, TwilightPart::evening}) {
      SCOPED_TRACE(std::to_string(zd) + (part == TwilightPart::morning ? " morning" : " evening"));
      const auto t = twilightOf(theAlmanac(), 0, stopped, part, dateOf("2026-03-20"), zd);
      ASSERT_TRUE(t);
      for (const TwilightEvent* e : {&t->sun, &t->civil, &t->nautical, &t->start}) {
        ASSERT_EQ(e->kind, Kind::at);
        EXPECT_EQ(zoneDateOf(e->atSec, zd), "2026-03-20");
      }
    }
  }
  // Where the zone is the longitude's own, it names the same day as the
  // mean time there.
  const ship::Track atHalifax{{44.5, -63.3}, almanac::utcSecondsOf(dateOf("2026-06-21")), 0, 0, {}};
  const auto byZone =
      twilightOf(theAlmanac(), 0, atHalifax, TwilightPart::evening, dateOf("2026-06-21"), 4.0);
  const auto byMeanTime =
      twilightOf(theAlmanac(), 0, atHalifax, TwilightPart::evening, dateOf("2026-06-21"));
  ASSERT_TRUE(byZone && byMeanTime);
  EXPECT_NEAR(byZone->nautical.atSec, byMeanTime->nautical.atSec, 0.01);
}

}  // namespace
}  // namespace tabrelix::plan
