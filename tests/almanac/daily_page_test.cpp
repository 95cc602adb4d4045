// The daily page against what a navigator knows: sunrise and sunset at
// Greenwich on the longest and the shortest day, the midnight sun and the
// polar night, twilight that lasts all night, the Sun's meridian passage
// shifted by the equation of time, and hourly figures equal to the places
// asked for one at a time.
#include "almanac/daily_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "almanac/body_figures.h"
#include "almanac/rise_set.h"

namespace tabrelix::almanac {
namespace {

const Almanac& theAlmanac() {
  static const Almanac almanac = *Almanac::open();
  return almanac;
}

DailyPage pageOf(const std::string& date, std::vector<double> latitudes) {
  const auto page = dailyPage(theAlmanac(), *parseUtcDate(date), 0.0, latitudes);
  if (!page) throw std::runtime_error(page.reason());
  return *page;
}

// Minutes of the day of an event that must happen.
double minutesOf(const DayEvent& e) {
  EXPECT_EQ(e.kind, DayEvent::Kind::at);
  return e.hoursUt * 60.0;
}

TEST(DailyPage, SunriseAndSunsetAtGreenwich) {
  struct Case {
    std::string date;
    double sunriseMin, sunsetMin;  // UT at 51°28.6' N on the meridian, from the published times
  };
  for (const Case& c : {Case{"2026-06-21", 3 * 60 + 43, 20 * 60 + 21},
                        Case{"2026-12-21", 8 * 60 + 4, 15 * 60 + 53}}) {
    SCOPED_TRACE(c.date);
    const DailyPage page = pageOf(c.date, {51.4769});
    EXPECT_NEAR(minutesOf(page.phenomena[0].sunrise), c.sunriseMin, 1.5);
    EXPECT_NEAR(minutesOf(page.phenomena[0].sunset), c.sunsetMin, 1.5);
    // Twilights come in order: nautical, civil, sunrise ... sunset, civil, nautical.
    const Phenomena& p = page.phenomena[0];
    if (p.nauticalTwilightBegins.kind == DayEvent::Kind::at) {
      EXPECT_LT(p.nauticalTwilightBegins.hoursUt, p.civilTwilightBegins.hoursUt);
      EXPECT_LT(p.civilTwilightBegins.hoursUt, p.sunrise.hoursUt);
      EXPECT_LT(p.sunset.hoursUt, p.civilTwilightEnds.hoursUt);
      EXPECT_LT(p.civilTwilightEnds.hoursUt, p.nauticalTwilightEnds.hoursUt);
    }
  }
}

TEST(DailyPage, MidnightSunPolarNightAndWhiteNights) {
  const DailyPage june = pageOf("2026-06-21", {72, 56, -72});
  EXPECT_EQ(june.phenomena[0].sunrise.kind, DayEvent::Kind::allAbove);  // 72° N: the midnight sun
  EXPECT_EQ(june.phenomena[1].nauticalTwilightBegins.kind,
            DayEvent::Kind::allAbove);  // 56° N: never dark
  EXPECT_EQ(june.phenomena[1].sunrise.kind, DayEvent::Kind::at);
  EXPECT_EQ(june.phenomena[2].sunset.kind, DayEvent::Kind::allBelow);  // 72° S: the polar night
}

TEST(DailyPage, MeridianPassagesAndHourlyFigures) {
  const DailyPage page = pageOf("2026-11-03", {});
  // The Sun crosses the meridian early by the equation of time, 16.4 minutes on 3 November.
  EXPECT_NEAR(minutesOf(page.sunPassage.upper), 12 * 60 - 16.4, 0.5);
  // At the Moon's upper passage its interpolated GHA is 0.
  const double h = page.moonPassage.upper.hoursUt;
  const auto i = static_cast<std::size_t>(h);
  const double step = std::fmod(page.moon.ghaDeg[i + 1] - page.moon.ghaDeg[i] + 360.0, 360.0);
  EXPECT_NEAR(std::remainder(page.moon.ghaDeg[i] + (h - static_cast<double>(i)) * step, 360.0), 0.0,
              1e-6);
  // Every hourly figure is the place asked for at that hour.
  for (const int hour : {0, 7, 23}) {
    const Instant at = *makeInstant({2026, 11, 3, hour, 0, 0.0});
    const auto moonPlace = *theAlmanac().place(moon, at);
    EXPECT_NEAR(page.moon.ghaDeg[static_cast<std::size_t>(hour)], moonPlace.ghaDeg, 1e-9);
    EXPECT_NEAR(page.moon.decDeg[static_cast<std::size_t>(hour)], moonPlace.decDeg, 1e-9);
    EXPECT_NEAR(page.planets[1].ghaDeg[static_cast<std::size_t>(hour)],
                theAlmanac().place(planet(Planet::mars), at)->ghaDeg, 1e-9);
  }
  ASSERT_EQ(page.stars.size(), 58u);
  EXPECT_EQ(bodyName(page.stars[0].body), "Acamar");
  EXPECT_EQ(bodyName(page.stars[57].body), "Zubenelgenubi");
}

// The equation of time at its extremes (about -14m 13s in mid February,
// +16m 25s early in November) and the Moon's age and phase against the
// eclipses of 2026: the annular eclipse of the Sun on 17 February at 12:01
// UT (new Moon) and the total eclipse of the Moon on 3 March at 11:38 UT (full).
TEST(DailyPage, EquationOfTimeAndTheMoonsAgeAndPhase) {
  const DailyPage february = pageOf("2026-02-11", {});
  EXPECT_NEAR(february.equationOfTimeMin[1], -(14 + 13 / 60.0), 0.1);
  EXPECT_NEAR(pageOf("2026-11-03", {}).equationOfTimeMin[1], 16 + 25 / 60.0, 0.1);
  const DailyPage dayAfterNew = pageOf("2026-02-18", {});
  EXPECT_NEAR(dayAfterNew.moonAgeDays, 1.0, 0.05);  // 24 h less a minute
  EXPECT_LT(dayAfterNew.moonLitFraction, 0.03);
  EXPECT_TRUE(dayAfterNew.moonWaxing);
  const DailyPage full = pageOf("2026-03-03", {});
  EXPECT_GT(full.moonLitFraction, 0.995);
  EXPECT_NEAR(full.moonAgeDays, 14.0, 0.1);  // 13 d 23.6 h from the new Moon
  EXPECT_FALSE(pageOf("2026-03-05", {}).moonWaxing);
}

TEST(RiseSet, SyntheticBodyRisingAtSixAndSettingAtEighteen) {
  // A body on the equator turning 15° an hour, on the meridian at 12h: at the
  // equator it rises at 06h and sets at 18h; a limit 1° up delays the rising
  // by 4 minutes; at 89° N a body of Dec 0 stays within 1° of the horizon.
  HourlyBody b;
  for (std::size_t h = 0; h < b.ghaDeg.size(); ++h)
    b.ghaDeg[h] = std::fmod(180.0 + 15.0 * static_cast<double>(h), 360.0);
  HourlyLimits horizon;
  horizon.fill(0.0);
  Crossings c = altitudeCrossings(b, 0.0, horizon);
  EXPECT_NEAR(c.rising.hoursUt, 6.0, 1e-4);
  EXPECT_NEAR(c.setting.hoursUt, 18.0, 1e-4);
  HourlyLimits oneUp;
  oneUp.fill(1.0);
  c = altitudeCrossings(b, 0.0, oneUp);
  EXPECT_NEAR(c.rising.hoursUt * 60, 6 * 60 + 4, 0.01);
  HourlyLimits low;
  low.fill(-2.0);
  EXPECT_EQ(altitudeCrossings(b, 89.0, low).rising.kind, DayEvent::Kind::allAbove);
  HourlyLimits high;
  high.fill(1.5);
  EXPECT_EQ(altitudeCrossings(b, 89.0, high).rising.kind, DayEvent::Kind::allBelow);
  const MeridianPassage m = meridianPassage(b);
  EXPECT_NEAR(m.upper.hoursUt, 12.0, 1e-9);
  EXPECT_NEAR(m.lower.hoursUt, 0.0, 1e-9);
}

// Every ten-minute step of the day looked at, and each crossing halved 24
// times, on the page's own interpolation between the hours: what the search
// must find, though it skips the steps where the body cannot reach its limit.
Crossings everyStepCrossings(const HourlyBody& b, double lat, const HourlyLimits& limits,
                             double lon) {
  const auto f = [&](double hours) {
    const int h = std::min(static_cast<int>(hours), pageHours - 1);
    const double x = hours - h;
    const auto i = static_cast<std::size_t>(h);
    double step = std::fmod(b.ghaDeg[i + 1] - b.ghaDeg[i], 360.0);
    if (step < 0) step += 360.0;
    const double gha = b.ghaDeg[i] + x * step,
                 dec = b.decDeg[i] + x * (b.decDeg[i + 1] - b.decDeg[i]);
    const double rad = std::numbers::pi / 180;
    const double sinAlt = std::sin(lat * rad) * std::sin(dec * rad) +
                          std::cos(lat * rad) * std::cos(dec * rad) * std::cos((gha + lon) * rad);
    return std::asin(std::clamp(sinAlt, -1.0, 1.0)) / rad -
           (limits[i] + x * (limits[i + 1] - limits[i]));
  };
  Crossings c;
  bool above = false, below = false;
  for (int k = 0; k <= pageHours * 6; ++k) {
    const double t0 = k / 6.0, f0 = f(t0);
    (f0 >= 0 ? above : below) = true;
    if (k == pageHours * 6) break;
    const double t1 = (k + 1) / 6.0, f1 = f(t1);
    if ((f0 < 0) == (f1 < 0)) continue;
    double a = t0, bEnd = t1;
    for (int i = 0; i < 24; ++i) {
      const double m = 0.5 * (a + bEnd);
      ((f(m) < 0) == (f0 < 0) ? a : bEnd) = m;
    }
    DayEvent& e = f1 >= 0 ? c.rising : c.setting;
    const double when = 0.5 * (a + bEnd);
    if (e.kind != DayEvent::Kind::at && when < pageHours) e = {DayEvent::Kind::at, when};
  }
  if (!below) c.rising = c.setting = {DayEvent::Kind::allAbove, 0};
  if (!above) c.rising = c.setting = {DayEvent::Kind::allBelow, 0};
  return c;
}

TEST(RiseSet, TheSearchFindsWhatEveryTenMinuteStepFinds) {
  // Pages two months apart, at every degree of latitude and by tenths around
  // the polar circles (where the Sun and the Moon graze their limits), on
  // three meridians: the Sun at its three limits, the Moon at its own.
  std::vector<double> latitudes;
  for (int d = -89; d <= 89; ++d) latitudes.push_back(d);
  for (int t = 655; t <= 675; ++t) latitudes.insert(latitudes.end(), {t / 10.0, -t / 10.0});
  int events = 0;
  for (const char* date :
       {"2026-01-05", "2026-03-20", "2026-05-15", "2026-06-21", "2026-09-23", "2026-11-11"}) {
    const DailyPage page = pageOf(date, {});
    HourlyLimits moonLimits;
    for (std::size_t h = 0; h < moonLimits.size(); ++h)
      moonLimits[h] = (page.moon.hpArcmin[h] * (1 - moonRadiusInEarthRadii) - 34.0) / 60.0;
    const std::pair<const HourlyBody*, HourlyLimits> sets[] = {{&page.sun, HourlyLimits{}},
                                                               {&page.sun, HourlyLimits{}},
                                                               {&page.sun, HourlyLimits{}},
                                                               {&page.moon, moonLimits}};
    for (const double lat : latitudes) {
      for (const double lon : {0.0, 37.5, -121.25}) {
        for (std::size_t k = 0; k < 4; ++k) {
          HourlyLimits limits = sets[k].second;
          if (k < 3)
            limits.fill(k == 0   ? sunriseAltitudeDeg(page.sun.semiDiameterArcmin)
                        : k == 1 ? civilTwilightDeg
                                 : nauticalTwilightDeg);
          SCOPED_TRACE(std::string(date) + " lat " + std::to_string(lat) + " lon " +
                       std::to_string(lon) + " set " + std::to_string(k));
          const Crossings found = altitudeCrossings(*sets[k].first, lat, limits, lon);
          const Crossings expected = everyStepCrossings(*sets[k].first, lat, limits, lon);
          for (const auto& [a, e] : {std::pair{found.rising, expected.rising},
                                     std::pair{found.setting, expected.setting}}) {
            ASSERT_EQ(a.kind, e.kind);
            EXPECT_NEAR(a.hoursUt, e.hoursUt, 1e-9);
            events += a.kind == DayEvent::Kind::at;
          }
        }
      }
    }
  }
  EXPECT_GT(events, 10000);
}

}  // namespace
}  // namespace tabrelix::almanac
