// The compass check against truth worked apart: the error's signs and the
// wrap at 000°, the Sun's azimuth and amplitude by the test's own spherical
// formulas, and a deviation card recovered from a swing built backwards
// from a known card (bearings made from the exact azimuth, the card and
// 0.3° of noise, then read as a compass log).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <string>

#include "almanac/time.h"
#include "cli/fix/built_in_almanac.h"
#include "daysights/compass_check.h"
#include "daysights/compass_log.h"
#include "daysights/compass_swing.h"

namespace tabrelix::daysights {
namespace {

using cli::fix::testing::theAlmanac;
constexpr double kRad = std::numbers::pi / 180;

almanac::UtcSeconds secondsAt(const char* iso) {
  return almanac::utcSecondsOf(*almanac::parseUtcTime(iso));
}

// The Sun's azimuth by the test's own formula: tan Z = sin LHA' ... from
// the north, measured east.
double azimuthByHand(double latDeg, double lonDeg, almanac::UtcSeconds t) {
  const auto place =
      theAlmanac().place(almanac::sun, *almanac::makeInstant(almanac::utcDateTimeAt(t)));
  const double lha = (place->ghaDeg + lonDeg) * kRad, lat = latDeg * kRad,
               dec = place->decDeg * kRad;
  const double z =
      std::atan2(-std::sin(lha), std::tan(dec) * std::cos(lat) - std::sin(lat) * std::cos(lha));
  return std::fmod(z / kRad + 360.0, 360.0);
}

TEST(CompassError, CompassLeastErrorEastAndTheWrapAtNorth) {
  struct Case {
    double trueDeg, compassDeg;
    std::optional<double> variationDeg;
    double errorDeg;
    std::optional<double> deviationDeg;
  };
  const Case cases[] = {
      {120.0, 117.5, std::nullopt, 2.5, std::nullopt},  // compass least: error east
      {120.0, 123.0, -4.0, -3.0, 1.0},                  // 3° W error, 4° W variation: 1° E dev
      {359.0, 2.0, std::nullopt, -3.0, std::nullopt},   // across north, compass more: west
      {1.0, 358.0, 5.0, 3.0, -2.0},                     // across north the other way
      {0.0, 0.0, 359.0 - 360.0, 0.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.trueDeg) + " " + std::to_string(c.compassDeg));
    const CompassError e = compassError(c.trueDeg, c.compassDeg, c.variationDeg);
    EXPECT_NEAR(e.errorDeg, c.errorDeg, 1e-12);
    EXPECT_EQ(e.deviationDeg.has_value(), c.deviationDeg.has_value());
    if (c.deviationDeg) {
      EXPECT_NEAR(*e.deviationDeg, *c.deviationDeg, 1e-12);
    }
  }
}

TEST(CompassCheck, TheSunsAzimuthExactAndByTheTables) {
  const almanac::UtcSeconds t = secondsAt("2026-06-21T13:10:00Z");
  const ship::GeoPoint dr{41.33, -65.5};
  const auto a = bodyAzimuth(theAlmanac(), 0.0, almanac::sun, t, dr);
  ASSERT_TRUE(a.ok()) << a.reason();
  EXPECT_NEAR(a->azimuthDeg, azimuthByHand(dr.latDeg, dr.lonDeg, t), 1e-6);
  // The form works from its AP (whole degree of latitude, LHA whole): its
  // Zn differs by what the AP's offset turns the bearing, well under 1°.
  EXPECT_NEAR(a->form.reduction.azimuth.zn, a->azimuthDeg, 1.0);
}

TEST(Amplitude, TheBearingAtTheTheoreticalAndTheVisibleMoment) {
  ship::Track track;
  track.dr = {50.0, -5.0};
  track.drTimeSec = secondsAt("2026-06-10T04:00:00Z");
  track.courseDeg = 270;
  track.speedKn = 15;
  ship::SextantSetting sextant;
  sextant.heightOfEyeM = 15;
  for (const ship::HorizonEvent event : {ship::HorizonEvent::rising, ship::HorizonEvent::setting}) {
    SCOPED_TRACE(event == ship::HorizonEvent::rising ? "rising" : "setting");
    const auto a = sunAmplitude(theAlmanac(), 0.0, track, *almanac::parseUtcDate("2026-06-10"),
                                event, sextant);
    ASSERT_TRUE(a.ok()) << a.reason();
    ASSERT_TRUE(a->theoretical && a->visible);
    // On the celestial horizon: sin amplitude = sin δ / cos φ.
    const double phi = a->theoretical->moment.position.latDeg * kRad;
    const double amplitude = std::asin(std::sin(a->declinationDeg * kRad) / std::cos(phi)) / kRad;
    EXPECT_NEAR(a->theoretical->altitudeDeg, 0.0, 1e-4);
    EXPECT_NEAR(a->theoretical->amplitudeDeg, amplitude, 0.01);
    // Lower limb a semi-diameter (15.8') over a horizon dipped 6.8' (15 m):
    // Ha 9.0', refraction 0.0167° / tan(0.15° + 7.32 / 4.47) = 32.1', so the
    // centre stands at 9.0' − 32.1' + 0.1' parallax + 15.8' = −7.2'.
    EXPECT_NEAR(a->visible->altitudeDeg * 60, -7.2, 0.15);
    // The Sun climbs there at 15' a minute × cos φ × sin Z (Z from the pole).
    const double z = std::fabs(90.0 - std::fabs(a->theoretical->amplitudeDeg)) * kRad;
    const double climbPerMinute = 15.0 * std::cos(phi) * std::sin(z);
    const double minutesApart = (a->visible->moment.atSec - a->theoretical->moment.atSec) / 60;
    EXPECT_NEAR(std::fabs(minutesApart), 7.2 / climbPerMinute, 0.05);
    EXPECT_EQ(minutesApart < 0, event == ship::HorizonEvent::rising);  // seen before it rises
  }
}

TEST(Amplitude, AtTheEdgeOfPolarNightTheVisibleRisingStillComes) {
  // 66°35' N at the December solstice: the Sun's centre at noon stands
  // 90° − 66.58° − 23.44° = −0.02° (−1'), so it never reaches the celestial
  // horizon; but the visible rising (the centre some 6' below it from 15 m)
  // does come, and its bearing is the hand formula's at the centre's
  // altitude then: cos Z = (sin δ − sin φ sin h) / (cos φ cos h).
  ship::Track track;
  track.dr = {66.58, 20.0};
  track.drTimeSec = secondsAt("2026-12-21T10:40:00Z");
  ship::SextantSetting sextant;
  sextant.heightOfEyeM = 15;
  const auto a = sunAmplitude(theAlmanac(), 0.0, track, *almanac::parseUtcDate("2026-12-21"),
                              ship::HorizonEvent::rising, sextant);
  ASSERT_TRUE(a.ok()) << a.reason();
  EXPECT_TRUE(a->happens());
  EXPECT_FALSE(a->theoretical.has_value());
  EXPECT_EQ(a->theoreticalKind, ship::SunCrossing::Kind::alwaysBelow);
  ASSERT_TRUE(a->visible.has_value());
  EXPECT_NEAR(a->visible->altitudeDeg, a->visibleAltitudeDeg, 1e-3);
  EXPECT_LT(a->visibleAltitudeDeg * 60, -5.0);
  const double phi = a->visible->moment.position.latDeg * kRad, h = a->visible->altitudeDeg * kRad,
               dec = a->declinationDeg * kRad;
  const double z =
      std::acos((std::sin(dec) - std::sin(phi) * std::sin(h)) / (std::cos(phi) * std::cos(h)));
  EXPECT_NEAR(a->visible->azimuthDeg, z / kRad, 0.2);  // the hour's rise of the Sun is slow here
  // Rising a little before noon and setting a little after: near the south.
  EXPECT_GT(a->visible->azimuthDeg, 160.0);
}

TEST(Amplitude, ADayWithNoRisingIsAnAnswer) {
  struct Case {
    const char* what;
    double latDeg;
    const char* date;
    ship::HorizonEvent event;
    ship::SunCrossing::Kind kind;
  };
  const Case cases[] = {
      {"polar day, no setting", 75.0, "2026-06-21", ship::HorizonEvent::setting,
       ship::SunCrossing::Kind::alwaysAbove},
      {"polar night, no rising", 78.0, "2026-12-21", ship::HorizonEvent::rising,
       ship::SunCrossing::Kind::alwaysBelow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ship::Track track;
    track.dr = {c.latDeg, 20.0};
    track.drTimeSec = secondsAt((std::string(c.date) + "T12:00:00Z").c_str());
    const auto a = sunAmplitude(theAlmanac(), 0.0, track, *almanac::parseUtcDate(c.date), c.event,
                                ship::SextantSetting{});
    ASSERT_TRUE(a.ok()) << a.reason();
    EXPECT_FALSE(a->happens());
    EXPECT_EQ(a->theoreticalKind, c.kind);
    EXPECT_EQ(a->visibleKind, c.kind);
  }
}

// The known card and the swing built from it.
constexpr double kCard[5] = {0.6, 3.2, -2.1, 0.9, -0.5};
double cardAt(double headingDeg) {
  const double t = headingDeg * kRad;
  return kCard[0] + kCard[1] * std::sin(t) + kCard[2] * std::cos(t) + kCard[3] * std::sin(2 * t) +
         kCard[4] * std::cos(2 * t);
}

// A log of the Sun's bearings taken every `stepMin` minutes on headings
// every 15°, compass = true − variation − deviation + noise; `wildLine`
// (if any) given a bearing 4° off.
std::string swingLog(int seed, int wildRow) {
  constexpr double variation = -14.5;  // W
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0.0, 0.3);
  std::string log =
      "dr_lat,41 20.0 N\ndr_lon,65 30.0 W\ndr_time,2026-06-21 12:00\ncourse_deg,000\n"
      "speed_kn,0\nvariation_deg,14.5 W\nbody,time_utc,compass_deg,head_deg\n";
  for (int i = 0; i < 48; ++i) {
    const almanac::UtcSeconds t = secondsAt("2026-06-21T12:00:00Z") + i * 240.0;
    const double head = std::fmod(i * 15.0 + (i >= 24 ? 7.5 : 0.0), 360.0);
    double compass = azimuthByHand(41.0 + 20.0 / 60, -65.5, t) - variation - cardAt(head) +
                     noise(random) + (i == wildRow ? 4.0 : 0.0);
    compass = std::fmod(compass + 720.0, 360.0);
    char row[160];
    std::snprintf(row, sizeof row, "Sun,%s,%.2f,%.1f\n",
                  almanac::formatUtc(almanac::utcDateTimeAt(t)).c_str(), compass, head);
    log += row;
  }
  return log;
}

TEST(DeviationCard, RecoversAKnownCardWithinItsStandardErrors) {
  const CompassLog log = readCompassLog(swingLog(23, -1));
  ASSERT_TRUE(log.faults.empty()) << log.faults.front().message;
  const auto swing = workSwing(theAlmanac(), 0.0, log);
  ASSERT_TRUE(swing.ok()) << swing.reason();
  ASSERT_TRUE(swing->card.ok()) << swing->card.reason();
  const DeviationCard& card = *swing->card;
  int withinOne = 0;
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("coefficient " + std::string(1, "ABCDE"[i]));
    const double miss = std::fabs(card.coefficientsDeg[i] - kCard[i]);
    EXPECT_LT(miss, 2.0 * card.standardErrorsDeg[i]);
    withinOne += miss < card.standardErrorsDeg[i];
    // 48 bearings of 0.3°: each coefficient to about 0.3 / √24 = 0.06°.
    EXPECT_NEAR(card.standardErrorsDeg[i], i == 0 ? 0.3 / std::sqrt(48.0) : 0.3 / std::sqrt(24.0),
                0.03);
  }
  EXPECT_GE(withinOne, 3);
  EXPECT_NEAR(card.residualStandardErrorDeg, 0.3, 0.08);
  for (const FittedObservation& f : card.observations) EXPECT_FALSE(f.outlier);
  for (double head : {0.0, 45.0, 137.5, 270.0})
    EXPECT_NEAR(card.deviationAt(head), cardAt(head), 0.2);
}

TEST(DeviationCard, AWildBearingStandsOut) {
  const CompassLog log = readCompassLog(swingLog(23, 17));
  const auto swing = workSwing(theAlmanac(), 0.0, log);
  ASSERT_TRUE(swing.ok() && swing->card.ok());
  for (std::size_t i = 0; i < swing->card->observations.size(); ++i)
    EXPECT_EQ(swing->card->observations[i].outlier, i == 17) << i;
}

TEST(DeviationCard, RefusedWithTooFewOrUnspreadHeadings) {
  std::vector<DeviationObservation> few(5, {90.0, 1.0});
  EXPECT_NE(fitDeviationCard(few).reason().find("at least 6"), std::string::npos);
  std::vector<DeviationObservation> oneHead(12, {90.0, 1.0});
  EXPECT_NE(fitDeviationCard(oneHead).reason().find("not spread"), std::string::npos);
}

TEST(CompassLog, FaultsWithTheirLinesAndColumns) {
  const CompassLog log = readCompassLog(
      "dr_lat,41 20 N\ndr_lon,65 30 W\nvariation_deg,200 W\nbody,time_utc,compass_deg,head_deg\n"
      "Sun,2026-06-21 12:00,361,090\nSirus,2026-06-21 12:00,10,090\nSun,2026-06-21 12:00,10\n");
  ASSERT_EQ(log.faults.size(), 4u);
  EXPECT_EQ(log.faults[0].line, 3);
  EXPECT_EQ(log.faults[0].column, "variation_deg");
  EXPECT_EQ(log.faults[1].line, 5);
  EXPECT_EQ(log.faults[1].column, "compass_deg");
  EXPECT_EQ(log.faults[2].line, 6);
  EXPECT_NE(log.faults[2].message.find("'Sirus' is not a body"), std::string::npos);
  EXPECT_EQ(log.faults[3].line, 7);
  EXPECT_EQ(log.faults[3].column, "head_deg");
  EXPECT_TRUE(readCompassLog("body,time_utc\n").faults.size() >= 3);  // columns and the DR missing
}

TEST(CompassLog, AFileThatIsNoCompassLogIsSaidToBeOneOnce) {
  // A picture's first bytes, and a page of prose: one fault each, not one a
  // line quoting the bytes as settings.
  const char pngStart[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x02\x80\0\0\x01\xe0\x08\x06\0\0\0";
  std::string picture(pngStart, sizeof pngStart - 1);  // its NULs included
  for (int i = 0; i < 40; ++i) picture += std::string("\x01\x02\xfe\n", 4);
  std::string prose;
  for (int i = 0; i < 40; ++i) prose += "A line of a letter, with a comma in it\n";
  for (const std::string& text : {picture, prose}) {
    const CompassLog log = readCompassLog(text);
    ASSERT_EQ(log.faults.size(), 1u);
    EXPECT_EQ(log.faultsNotKept, 0u);
    EXPECT_EQ(log.faults[0].column, "log");
    EXPECT_NE(log.faults[0].message.find("this is not a compass log"), std::string::npos)
        << log.faults[0].message;
  }
}

}  // namespace
}  // namespace tabrelix::daysights
