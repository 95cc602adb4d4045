// Figures a navigator can check by hand: the GHA of Aries advances 15°02.46'
// an hour, the Sun stands at 23°26' S at the December solstice, a star's SHA
// hardly moves in a month, the Moon's semi-diameter is 0.2725 of its
// parallax, and the almanac's v and d agree with the hourly differences.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#include "almanac/almanac.h"

namespace tabrelix::almanac {
namespace {

// The one almanac of the test run (the ephemeris library has one data folder per process).
const Almanac& theAlmanac() {
  static const Almanac almanac = [] {
    auto opened = Almanac::open();
    if (!opened) throw std::runtime_error(opened.reason());
    return *opened;
  }();
  return almanac;
}

Instant at(const std::string& text) {
  return *makeInstant(*parseUtcTime(text));
}

BodyPlace placeOf(std::string_view name, const std::string& time) {
  const auto p = theAlmanac().place(*findBody(name), at(time));
  if (!p) throw std::runtime_error(p.reason());
  return *p;
}

double arcminBetween(double aDeg, double bDeg) {
  return std::remainder(aDeg - bDeg, 360.0) * 60.0;
}

TEST(HandChecks, AriesAdvances15Degrees02Point46MinutesAnHour) {
  for (const std::string t : {"1955-03-01T00:00Z", "1987-07-14T06:00Z", "2016-12-31T11:00Z",
                              "2026-12-24T18:00Z", "2049-11-30T23:00Z"}) {
    SCOPED_TRACE(t);
    const Instant i = at(t);
    const double next = theAlmanac().ghaAriesDeg(*addSeconds(i, 3600));
    EXPECT_NEAR(arcminBetween(next, theAlmanac().ghaAriesDeg(i)), 15 * 60 + 2.464, 0.005);
  }
}

// A day that ends with a leap second still has its hours where the clock
// shows them: with UT1 taken as UTC, Aries at noon advances 59.14' a day
// (360.98565° less a turn) the day before, on and after 2016-12-31.
TEST(HandChecks, AriesKeepsItsDailyAdvanceOverALeapSecondDay) {
  for (const auto& [from, to] : {std::pair{"2016-12-30T12:00Z", "2016-12-31T12:00Z"},
                                 std::pair{"2016-12-31T12:00Z", "2017-01-01T12:00Z"},
                                 std::pair{"2016-12-31T00:00Z", "2016-12-31T23:59:59Z"}}) {
    SCOPED_TRACE(from);
    const double days = (at(to).utc.hour == 23 ? 86399.0 : 86400.0) / 86400.0;
    EXPECT_NEAR(arcminBetween(theAlmanac().ghaAriesDeg(at(to)), theAlmanac().ghaAriesDeg(at(from))),
                std::remainder(360.98564736629 * days, 360.0) * 60.0, 0.005);
  }
}

TEST(HandChecks, SunAt23Degrees26SouthAtTheDecemberSolstice) {
  // Solstices: 2026-12-21 20:50 UTC, 2000-12-21 13:37 UTC, 1960-12-21 20:26 UTC.
  for (const std::string t : {"2026-12-21T20:50Z", "2000-12-21T13:37Z", "1960-12-21T20:26Z"}) {
    SCOPED_TRACE(t);
    const BodyPlace sun = placeOf("Sun", t);
    EXPECT_NEAR(sun.decDeg * 60, -(23 * 60 + 26), 0.6);
    EXPECT_NEAR(sun.dArcminPerHour, 0.0, 0.01);  // standing still in declination
  }
}

TEST(HandChecks, StarShaMovesLessThanOneMinuteInAMonth) {
  for (const std::string star : {"Sirius", "Polaris", "Rigil Kent.", "Vega", "Acrux"}) {
    SCOPED_TRACE(star);
    const BodyPlace first = placeOf(star, "2026-01-01T00:00Z");
    const BodyPlace last = placeOf(star, "2026-02-01T00:00Z");
    const double limit =
        star == "Polaris" ? 60.0 : 1.0;  // Polaris: its SHA swings widely so near the pole
    EXPECT_LT(std::fabs(arcminBetween(first.shaDeg, last.shaDeg)), limit);
    EXPECT_LT(std::fabs(first.decDeg - last.decDeg) * 60, 1.0);
  }
}

TEST(HandChecks, SemiDiameterParallaxAndTheSunsDistance) {
  const BodyPlace moonPlace = placeOf("Moon", "2026-12-24T18:30Z");
  EXPECT_NEAR(moonPlace.semiDiameterArcmin / moonPlace.horizontalParallaxArcmin, 0.2725, 0.0003);
  EXPECT_GT(moonPlace.horizontalParallaxArcmin, 53.9);
  EXPECT_LT(moonPlace.horizontalParallaxArcmin, 61.5);
  // Perihelion in early January: the Sun's SD is 16.3' then, 15.8' in July.
  EXPECT_NEAR(placeOf("Sun", "2026-01-03T12:00Z").semiDiameterArcmin, 16.3, 0.05);
  EXPECT_NEAR(placeOf("Sun", "2026-07-04T12:00Z").semiDiameterArcmin, 15.75, 0.05);
  // The Sun's GHA at 12:00 UTC is the equation of time as an angle: +16.4 min on 3 November.
  EXPECT_NEAR(arcminBetween(placeOf("Sun", "2026-11-03T12:00Z").ghaDeg, 0.0), 16.4 * 15, 3.0);
}

TEST(HandChecks, VAndDAreTheHourlyDifferences) {
  for (const std::string name : {"Sun", "Moon", "Venus", "Saturn"}) {
    SCOPED_TRACE(name);
    const BodyPlace before = placeOf(name, "2026-12-24T18:00Z");
    const BodyPlace after = placeOf(name, "2026-12-24T19:00Z");
    const BodyPlace mid = placeOf(name, "2026-12-24T18:30Z");
    const double rate = name == "Moon" ? 14 * 60 + 19 : 15 * 60;
    EXPECT_NEAR(arcminBetween(after.ghaDeg, before.ghaDeg) - rate, mid.vArcminPerHour, 0.01);
    EXPECT_NEAR((after.decDeg - before.decDeg) * 60, mid.dArcminPerHour, 0.01);
    EXPECT_NEAR(arcminBetween(mid.shaDeg, mid.ghaDeg - mid.ghaAriesDeg), 0.0, 1e-9);
  }
}

// A folder holding the given ones of Debian's two files (as links to them).
std::string folderWith(const std::string& name, std::initializer_list<const char*> files) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("tabrelix-ephemeris-" + name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  for (const char* file : files)
    std::filesystem::create_symlink(std::filesystem::path(defaultEphemerisPath) / file,
                                    folder / file);
  return folder.string();
}

TEST(HandChecks, MissingEphemerisFilesAreSaidPlainly) {
  // Opening another folder changes the process-wide folder: put it back after.
  // The Sun needs both files: without the Moon's, the library would quietly
  // take a coarser Moon for the Earth's place.
  const std::string folders[] = {"/nonexistent/ephemeris", folderWith("planets", {"sepl_18.se1"}),
                                 folderWith("moon", {"semo_18.se1"})};
  for (const std::string& folder : folders) {
    SCOPED_TRACE(folder);
    const auto missing = Almanac::open(folder);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.reason().find("no usable ephemeris files"), std::string::npos);
    EXPECT_NE(missing.reason().find(folder), std::string::npos);
    // Opened for when the files are needed: Aries and the stars are placed
    // without them, the first Sun is refused with the same words.
    const auto deferred = Almanac::openWhenNeeded(folder);
    ASSERT_TRUE(deferred);
    const Instant t = at("2026-12-24T18:30:15Z");
    const auto aries = deferred->place(almanac::aries, t);
    const auto vega = deferred->place(*findBody("Vega"), t);
    ASSERT_TRUE(aries && vega);
    const auto sunPlace = deferred->place(sun, t);
    ASSERT_FALSE(sunPlace);
    EXPECT_EQ(sunPlace.reason(), missing.reason());
  }
  // Both files, opened when needed: the Sun is placed from them.
  const std::string both = folderWith("both", {"sepl_18.se1", "semo_18.se1"});
  const auto deferred = Almanac::openWhenNeeded(both);
  ASSERT_TRUE(deferred);
  const auto sunPlace = deferred->place(sun, at("2026-12-24T18:30:15Z"));
  ASSERT_TRUE(sunPlace) << sunPlace.reason();
  EXPECT_EQ(sunPlace->ghaDeg, placeOf("Sun", "2026-12-24T18:30:15Z").ghaDeg);
  for (const std::string& folder : {folders[1], folders[2], both})
    std::filesystem::remove_all(folder);
  ASSERT_TRUE(Almanac::open());
}

}  // namespace
}  // namespace tabrelix::almanac
