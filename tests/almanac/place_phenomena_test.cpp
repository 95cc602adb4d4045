// Rising, setting and twilight at a longitude, against what a navigator
// works by hand: the page's local mean time at the latitude plus the
// longitude in time (4 minutes a degree, west added) gives the UT to within
// the minute or two the Sun's times drift in a day; the Sun's altitude from
// the almanac's own place at the time found is the sunrise limit; the zone
// time is UT less the zone description, and a zone east of Greenwich puts
// the morning on the date before at Greenwich.
#include "almanac/place_phenomena.h"

#include <gtest/gtest.h>

#include <cmath>

#include "almanac/rise_set.h"

namespace tabrelix::almanac {
namespace {

const Almanac& theAlmanac() {
  static const Almanac almanac = *Almanac::open();
  return almanac;
}

PlacePhenomena at(const char* date, double lat, double lon, double zone) {
  const auto place = phenomenaAtPlace(theAlmanac(), *parseUtcDate(date), 0.0, lat, lon, zone);
  if (!place) throw std::runtime_error(place.reason());
  return *place;
}

// The Sun's centre's geocentric altitude at `sec` from the place, by the
// almanac's own place of the Sun at that instant (not its hourly page).
double sunAltitudeDeg(UtcSeconds sec, double lat, double lon) {
  const auto place = theAlmanac().place(sun, *makeInstant(utcDateTimeAt(sec)));
  constexpr double r = 3.14159265358979323846 / 180;
  return std::asin(std::sin(lat * r) * std::sin(place->decDeg * r) +
                   std::cos(lat * r) * std::cos(place->decDeg * r) *
                       std::cos((place->ghaDeg + lon) * r)) /
         r;
}

TEST(PlacePhenomena, SunriseAtALongitudeAsANavigatorWorksIt) {
  struct Case {
    const char* date;
    double lat, lon, zone;
  };
  for (const Case& c : {Case{"2026-06-21", 36.0, -140.0775, 9}, Case{"2026-12-21", -33.9, 18.4, -2},
                        Case{"2026-03-20", 51.5, -0.1, 0}, Case{"2026-09-23", 10.0, 150.0, -10}}) {
    SCOPED_TRACE(c.date);
    const PlacePhenomena p = at(c.date, c.lat, c.lon, c.zone);
    ASSERT_EQ(p.sunrise.kind, DayEvent::Kind::at);
    ASSERT_EQ(p.sunset.kind, DayEvent::Kind::at);
    // The page's LMT at the latitude, plus the longitude in time.
    const auto page = dailyPage(theAlmanac(), *parseUtcDate(c.date), 0.0, std::vector{c.lat});
    const double lmtSec = utcSecondsOf(*parseUtcDate(c.date)) +
                          page->phenomena[0].sunrise.hoursUt * 3600.0 - c.lon * 240.0;
    // The same morning: the LMT date is the zone date, so move by whole days.
    const double day = std::round((p.sunrise.atSec - lmtSec) / 86400.0) * 86400.0;
    EXPECT_NEAR(p.sunrise.atSec, lmtSec + day, 120.0);
    // At the time found the Sun's centre stands at the sunrise limit (about
    // -0°50'), to the few seconds of the search: 0.02° is 5 s of a sunrise.
    const double limit = sunriseAltitudeDeg(page->sun.semiDiameterArcmin);
    EXPECT_NEAR(sunAltitudeDeg(p.sunrise.atSec, c.lat, c.lon), limit, 0.02);
    EXPECT_NEAR(sunAltitudeDeg(p.sunset.atSec, c.lat, c.lon), limit, 0.02);
    // Both fall in the zone day.
    const double zoneMidnight = utcSecondsOf(*parseUtcDate(c.date)) + c.zone * 3600.0;
    EXPECT_GE(p.sunrise.atSec, zoneMidnight);
    EXPECT_LT(p.sunset.atSec, zoneMidnight + 86400.0);
  }
}

// 150°E in zone -10: a morning of 21 June by the ship's clock is the
// evening of 20 June at Greenwich.
TEST(PlacePhenomena, ZoneEastOfGreenwichMovesTheMorningToTheDayBefore) {
  const PlacePhenomena p = at("2026-06-21", 36.0, 150.0, -10);
  ASSERT_EQ(p.sunrise.kind, DayEvent::Kind::at);
  EXPECT_EQ(formatUtcText(p.sunrise.atSec).substr(0, 10), "2026-06-20");
  EXPECT_EQ(formatUtcText(p.sunrise.atSec + 10 * 3600.0).substr(0, 10), "2026-06-21");
}

// The midnight sun at 75°N: above all day, at any longitude.
TEST(PlacePhenomena, TheMidnightSun) {
  const PlacePhenomena p = at("2026-06-21", 75.0, 20.0, -1);
  EXPECT_EQ(p.sunrise.kind, DayEvent::Kind::allAbove);
  EXPECT_EQ(p.sunset.kind, DayEvent::Kind::allAbove);
}

TEST(PlacePhenomena, NauticalZones) {
  EXPECT_EQ(nauticalZoneHours(-140.08), 9);
  EXPECT_EQ(nauticalZoneHours(150), -10);
  EXPECT_EQ(nauticalZoneHours(-7.4), 0);
  EXPECT_EQ(nauticalZoneHours(-7.6), 1);
  EXPECT_EQ(nauticalZoneHours(180), 12);
  EXPECT_EQ(nauticalZoneHours(-180), 12);
}

}  // namespace
}  // namespace tabrelix::almanac
