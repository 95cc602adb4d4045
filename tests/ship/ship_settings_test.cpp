#include "ship/ship_settings.h"

#include <gtest/gtest.h>

namespace tabrelix::ship {
namespace {

// Each setting comes from the first source that gives it: the options, then
// the log, then its first sight; the defaults fill the rest.
TEST(ShipSettings, OptionsOverTheLogOverItsFirstSight) {
  GivenSettings options, log, first;
  options.heightOfEyeM = 2;
  options.limb = Limb::upper;
  log.heightOfEyeM = 3;
  log.indexErrorMin = -1.5;
  log.drLatDeg = 10;
  log.drLonDeg = -20;
  log.zoneHours = 1;
  first.heightOfEyeM = 4;
  first.indexErrorMin = 2;
  first.temperatureC = 30;
  first.drTimeSec = 1000;
  const GivenSettings m = optionsOverLog(options, log, first);
  const SextantSetting s = sextantOf(m);
  EXPECT_EQ(s.heightOfEyeM, 2);
  EXPECT_EQ(s.indexErrorMin, -1.5);
  EXPECT_EQ(s.temperatureC, 30);
  EXPECT_EQ(s.pressureHpa, standardPressureHpa);
  EXPECT_EQ(s.limb, Limb::upper);
  EXPECT_EQ(m.zoneHours, 1);
  ASSERT_TRUE(m.dr());
  const Track t = trackOf(m, 5000);
  EXPECT_EQ(t.dr.latDeg, 10);
  EXPECT_EQ(t.drTimeSec, 1000);
  EXPECT_EQ(t.courseDeg, 0);
  EXPECT_EQ(t.speedKn, 0);
  EXPECT_EQ(sextantOf({}).limb, Limb::lower);
}

// The log's changes of course and speed hold from its own DR time: a DR
// time of the options' own drops them, a DR position alone does not.
TEST(ShipSettings, TheLogsChangesGoWithItsDrTime) {
  GivenSettings log;
  log.drTimeSec = 0;
  log.changes = {{3600, 90, 6}};
  GivenSettings options;
  options.drLatDeg = 1;
  options.drLonDeg = 2;
  EXPECT_EQ(optionsOverLog(options, log, {}).changes.size(), 1u);
  options.drTimeSec = 7200;
  EXPECT_TRUE(optionsOverLog(options, log, {}).changes.empty());
}

// 12 h local mean time: 12:00 UTC on the meridian of Greenwich, 4 minutes of
// time later for each degree west, whatever the time of day given.
TEST(ShipSettings, LocalMeanNoon) {
  const almanac::UtcDateTime day{2026, 6, 21, 17, 30, 0};
  const almanac::UtcSeconds noonUtc =
      almanac::utcSecondsOf(almanac::UtcDateTime{2026, 6, 21, 12, 0, 0});
  EXPECT_EQ(localMeanNoon(day, 0), noonUtc);
  EXPECT_EQ(localMeanNoon(day, -65.5), noonUtc + 4 * 3600 + 22 * 60);
  EXPECT_EQ(localMeanNoon(day, 150), noonUtc - 10 * 3600);
}

}  // namespace
}  // namespace tabrelix::ship
