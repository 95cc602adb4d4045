#include "fix/running_fix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

// Synthetic sights built backwards from a known answer: the exact altitude of
// a body (given GHA and declination) at a known position, by the direct
// spherical formula written here, then the fix asked for from a DR some
// miles off. The truth shares nothing with the table method.
namespace tabrelix::fix {
namespace {

constexpr double rad = std::numbers::pi / 180;

// Exact altitude (degrees) of a body at (lat, lon E+) from its GHA and Dec.
double exactAltitude(const ship::GeoPoint& p, double ghaDeg, double decDeg) {
  const double lha = (ghaDeg + p.lonDeg) * rad;
  return std::asin(std::sin(p.latDeg * rad) * std::sin(decDeg * rad) +
                   std::cos(p.latDeg * rad) * std::cos(decDeg * rad) * std::cos(lha)) /
         rad;
}

// Great-circle distance in NM between two points.
double greatCircleNm(const ship::GeoPoint& a, const ship::GeoPoint& b) {
  const double c =
      std::sin(a.latDeg * rad) * std::sin(b.latDeg * rad) +
      std::cos(a.latDeg * rad) * std::cos(b.latDeg * rad) * std::cos((a.lonDeg - b.lonDeg) * rad);
  return std::acos(std::min(1.0, c)) / rad * 60;
}

// True when `truth` lies inside the fix's ellipse.
bool ellipseCovers(const FixResult& fix, const ship::GeoPoint& truth) {
  const ship::OffsetNm d = ship::offsetBetween(fix.position, truth);
  const double t = fix.ellipse.majorAxisDeg * rad;
  const double along = d.northNm * std::cos(t) + d.eastNm * std::sin(t);
  const double across = -d.northNm * std::sin(t) + d.eastNm * std::cos(t);
  return std::pow(along / fix.ellipse.semiMajorNm, 2) +
             std::pow(across / fix.ellipse.semiMinorNm, 2) <=
         1;
}

struct Body {
  double ghaDeg, decDeg;
};

// A request for sights of `bodies` taken at `times` from a ship whose true
// track is `truth` (the DR is `truth` with its position moved by `drError`).
FixRequest syntheticRequest(const ship::Track& truth, const ship::OffsetNm& drError,
                            const std::vector<Body>& bodies, const std::vector<double>& times,
                            bool interpolation) {
  FixRequest request;
  request.track = truth;
  request.track.dr = ship::movedBy(truth.dr, drError);
  request.interpolation = interpolation;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const ship::GeoPoint at = ship::positionAt(truth, times[i]);
    request.sights.push_back({times[i], exactAltitude(at, bodies[i].ghaDeg, bodies[i].decDeg),
                              bodies[i].ghaDeg, bodies[i].decDeg, std::nullopt});
  }
  request.atSec = times.back();
  return request;
}

// Four stars round the sky of 36 18 N, 151 24 W (altitude, Zn): 35.9 090,
// 38.3 253, 37.4 193, 8.8 009; and four of 33 54 S, 18 24 E: 45.6 068,
// 29.7 301, 61.0 188, 19.3 150.
const ship::GeoPoint north{36.3, -151.4}, south{-33.9, 18.4};
const std::vector<Body> fourStars = {{91.7, 20.3}, {201.2, 10.6}, {161.9, -15.4}, {351.0, 61.2}};
const std::vector<Body> southStars = {{300.5, -10.2}, {30.1, 5.3}, {350.2, -62.4}, {230.0, -60.0}};

// Three or four stars at one time, DR 12 NM and 45 NM off, interpolation on
// and off: the fix falls within the table method's own error and the
// ellipse covers the truth.
TEST(RunningFix, StationaryFixFromThreeOrFourStars) {
  struct Case {
    ship::GeoPoint at;
    std::size_t stars;
    ship::OffsetNm drError;
    bool interpolation;
    double withinNm;
  };
  for (const Case& c :
       {Case{north, 3, {8, -9}, true, 0.3}, Case{north, 4, {8, -9}, true, 0.3},
        Case{north, 4, {-30, 34}, true, 0.3}, Case{north, 4, {8, -9}, false, 1.0},
        Case{south, 3, {-5, 12}, true, 0.3}, Case{south, 4, {-5, 12}, false, 1.0}}) {
    SCOPED_TRACE(c.at.latDeg);
    SCOPED_TRACE(c.stars);
    SCOPED_TRACE(c.interpolation);
    ship::Track truth{c.at, 0, 0, 0, {}};
    const std::vector<Body>& sky = c.at.latDeg > 0 ? fourStars : southStars;
    const std::vector<Body> bodies(sky.begin(), sky.begin() + static_cast<long>(c.stars));
    const FixResult fix = computeFix(syntheticRequest(
        truth, c.drError, bodies, std::vector<double>(c.stars, 0.0), c.interpolation));
    ASSERT_EQ(fix.outcome, FixOutcome::fix);
    EXPECT_LT(greatCircleNm(fix.position, truth.dr), c.withinNm);
    EXPECT_TRUE(ellipseCovers(fix, truth.dr));
    EXPECT_FALSE(fix.poorGeometry);
    for (const LineInFix& lop : fix.lines) EXPECT_FALSE(lop.blunder);
    // The DR error shows as the run from the DR to the fix.
    EXPECT_NEAR(ship::distanceNm(fix.drToFix), ship::distanceNm(c.drError), 0.5);
  }
}

// A DR 100 NM off: the sights are reduced again from the first fix.
TEST(RunningFix, FarDrIsIterated) {
  ship::Track truth{south, 0, 0, 0, {}};
  const FixResult fix =
      computeFix(syntheticRequest(truth, {70, 72}, southStars, std::vector<double>(4, 0.0), true));
  ASSERT_EQ(fix.outcome, FixOutcome::fix);
  EXPECT_GE(fix.iterations, 2);
  EXPECT_LT(greatCircleNm(fix.position, truth.dr), 0.3);
}

// A running fix: sights over three hours at 12 knots on 060, with a change to
// 150 at 8 knots between them; the fix at the last sight's time.
TEST(RunningFix, RunningFixAlongTheTrack) {
  ship::Track truth{north, 0, 60, 12, {{5400, 150, 8}}};
  const std::vector<double> times = {0, 3600, 7200, 10800};
  for (bool interpolation : {true, false}) {
    const FixRequest request = syntheticRequest(truth, {6, 10}, fourStars, times, interpolation);
    const FixResult fix = computeFix(request);
    ASSERT_EQ(fix.outcome, FixOutcome::fix);
    const ship::GeoPoint trueNow = ship::positionAt(truth, times.back());
    EXPECT_LT(greatCircleNm(fix.position, trueNow), interpolation ? 0.3 : 1.0);
    EXPECT_TRUE(ellipseCovers(fix, trueNow));
    // Each sight was worked from the DR at its own time.
    const ship::GeoPoint first = lineOf(request, fix, 0).dr, last = lineOf(request, fix, 3).dr;
    EXPECT_LT(greatCircleNm(first, ship::positionAt(truth, 0)), 12.0);
    EXPECT_GT(greatCircleNm(first, last), 20.0);  // 12 + 10 + 8 NM run
  }
}

// What the summary shows of each line (reductionOf) is the line in full's
// (lineOf) bit for bit, for every way a line is worked: a running fix with
// a change of course and a DR 67 NM out (the fix's APs not the DR's), a
// line left out (its figures from the DR, not the fix), a sight near the
// zenith worked as its circle, an AP of the navigator's choice;
// interpolation on and off.
TEST(RunningFix, ReductionIsTheLinesOwnFigures) {
  ship::Track truth{north, 0, 60, 12, {{5400, 150, 8}}};
  std::vector<Body> bodies = fourStars;
  bodies.push_back({300.0, 55.0});  // its GHA 15° out below: left out
  bodies.push_back({151.4, 34.0});  // 88° high: a circle
  bodies.push_back({201.2, 10.6});  // worked from the navigator's AP
  const std::vector<double> times = {0, 1800, 3600, 5400, 7200, 9000, 10800};
  for (bool interpolation : {true, false}) {
    FixRequest request = syntheticRequest(truth, {45, 50}, bodies, times, interpolation);
    request.sights[4].ghaDeg += 15.0;
    request.sights[6].chosenAp = ship::GeoPoint{36.0, -151.2};
    const FixResult fix = computeFix(request);
    ASSERT_EQ(fix.outcome, FixOutcome::fix);
    ASSERT_TRUE(fix.lines[4].leftOut);
    ASSERT_TRUE(fix.lines[5].circle);
    for (std::size_t i = 0; i < request.size(); ++i) {
      const LineOfPosition full = lineOf(request, fix, i);
      const LineReduction part = reductionOf(request, fix, i, request.sight(i));
      EXPECT_EQ(part.ap.latDeg, full.ap.latDeg) << i;
      EXPECT_EQ(part.ap.lonDeg, full.ap.lonDeg) << i;
      EXPECT_EQ(part.hcDeg, full.hcDeg) << i;
      EXPECT_EQ(part.znDeg, full.znDeg) << i;
      EXPECT_EQ(part.interceptNm, full.interceptNm) << i;
      EXPECT_EQ(part.toward, full.toward) << i;
      EXPECT_EQ(part.circle, full.circle) << i;
    }
  }
}

// Four good lines and one 10' wrong: that one, and only it, is flagged.
TEST(RunningFix, BlunderIsFlagged) {
  ship::Track truth{north, 0, 0, 0, {}};
  std::vector<Body> bodies = fourStars;
  bodies.push_back({300.0, 55.0});
  FixRequest request = syntheticRequest(truth, {5, 5}, bodies, std::vector<double>(5, 0.0), true);
  request.sights[2].hoDeg += 10.0 / 60;
  const FixResult fix = computeFix(request);
  ASSERT_EQ(fix.outcome, FixOutcome::fix);
  for (std::size_t i = 0; i < fix.lines.size(); ++i) EXPECT_EQ(fix.lines[i].blunder, i == 2) << i;
  EXPECT_GT(fix.sigmaNm, 1.0);  // the scatter widens the ellipse
}

// A sight whose time was logged an hour out (the almanac's GHA 15 degrees
// wrong) lies hundreds of miles from the DR: warned of, and left out of a
// fix the other four make. A DR 200 NM out makes most intercepts as large,
// yet the sights agree with one another: nothing is left out. With a single
// other sight there is no fix to tell the two apart: both are kept.
TEST(RunningFix, ImplausibleInterceptIsLeftOutOnlyWhenTheOthersDisagreeWithIt) {
  ship::Track truth{north, 0, 0, 0, {}};
  std::vector<Body> bodies = fourStars;
  bodies.push_back({300.0, 55.0});
  FixRequest request = syntheticRequest(truth, {5, 5}, bodies, std::vector<double>(5, 0.0), true);
  request.sights[4].ghaDeg += 15.0;
  const FixResult wrong = computeFix(request);
  ASSERT_EQ(wrong.outcome, FixOutcome::fix);
  EXPECT_LT(greatCircleNm(wrong.position, truth.dr), 0.3);
  EXPECT_EQ(wrong.linesInFix, 4);
  for (std::size_t i = 0; i < wrong.lines.size(); ++i) {
    EXPECT_EQ(wrong.lines[i].implausible, i == 4) << i;
    EXPECT_EQ(wrong.lines[i].leftOut, i == 4) << i;
    EXPECT_FALSE(wrong.lines[i].blunder) << i;
  }
  EXPECT_GT(std::fabs(wrong.lines[4].drInterceptNm), implausibleInterceptNm);
  EXPECT_GT(std::fabs(wrong.lines[4].residualNm), implausibleInterceptNm);  // from the fix, too

  const FixResult farDr =
      computeFix(syntheticRequest(truth, {150, -140}, bodies, std::vector<double>(5, 0.0), true));
  ASSERT_EQ(farDr.outcome, FixOutcome::fix);
  EXPECT_LT(greatCircleNm(farDr.position, truth.dr), 0.3);
  EXPECT_EQ(farDr.linesInFix, 5);
  int implausible = 0;
  for (const LineInFix& lop : farDr.lines) {
    EXPECT_FALSE(lop.leftOut);
    implausible += lop.implausible ? 1 : 0;
  }
  EXPECT_GE(implausible, 2);

  FixRequest pair = syntheticRequest(truth, {5, 5}, {fourStars[0], fourStars[1]}, {0, 0}, true);
  pair.sights[1].ghaDeg += 15.0;
  const FixResult two = computeFix(pair);
  EXPECT_EQ(two.linesInFix, 2);
  EXPECT_TRUE(two.lines[1].implausible);
  EXPECT_FALSE(two.lines[1].leftOut);
}

// Two bodies 20 degrees apart in azimuth: a fix, flagged as poor geometry.
// The same body twice at one time: parallel lines, no fix.
TEST(RunningFix, PoorGeometryAndParallelLines) {
  ship::Track truth{{10.0, 30.0}, 0, 0, 0, {}};
  const ship::GeoPoint p = truth.dr;
  // GP due north-east and north-north-east at about 40 degrees of altitude.
  const std::vector<Body> narrow = {{-(p.lonDeg + 30.0), 45.0}, {-(p.lonDeg + 12.0), 48.0}};
  const FixResult poor = computeFix(syntheticRequest(truth, {3, 3}, narrow, {0, 0}, true));
  ASSERT_EQ(poor.outcome, FixOutcome::fix);
  EXPECT_TRUE(poor.poorGeometry);
  EXPECT_LT(poor.widestCutDeg, 30);

  const FixResult parallel =
      computeFix(syntheticRequest(truth, {3, 3}, {narrow[0], narrow[0]}, {0, 0}, true));
  EXPECT_EQ(parallel.outcome, FixOutcome::parallel);
}

// One sight: the line of position and its point nearest the DR, no fix.
TEST(RunningFix, OneSightGivesTheLineOnly) {
  ship::Track truth{north, 0, 0, 0, {}};
  const FixRequest request = syntheticRequest(truth, {8, -9}, {fourStars[0]}, {0}, true);
  const FixResult one = computeFix(request);
  ASSERT_EQ(one.outcome, FixOutcome::lineOnly);
  const LineOfPosition lop = lineOf(request, one, 0);
  // The nearest point lies on the line, straight along Zn from the DR.
  const ship::OffsetNm fromDr = ship::offsetBetween(one.drAtFixTime, one.position);
  EXPECT_NEAR(std::fabs(std::remainder(bearingDeg(fromDr) - lop.znDeg, 180.0)), 0.0, 0.2);
  const ship::OffsetNm fromAp = ship::offsetBetween(lop.apAtFixTime, one.position);
  EXPECT_NEAR(residualNm({lop.znDeg, lop.interceptNm}, fromAp.northNm, fromAp.eastNm), 0, 0.05);
  // The truth lies on the line, to the method's error.
  const ship::OffsetNm truthFromAp = ship::offsetBetween(lop.apAtFixTime, truth.dr);
  EXPECT_NEAR(residualNm({lop.znDeg, lop.interceptNm}, truthFromAp.northNm, truthFromAp.eastNm), 0,
              0.3);
}

TEST(RunningFix, NoSightNoFix) {
  FixRequest request;
  EXPECT_EQ(computeFix(request).outcome, FixOutcome::noSight);
}

// A run back so long (a year's typo in a time) that the DR is held at a
// pole: every estimate runs back to that one point, and the line is carried
// as it stands rather than through a matrix that has no inverse; every
// figure stays a number.
TEST(RunningFix, ARunHeldAtAPoleLeavesNoFigureUndefined) {
  FixRequest request;
  request.track = {{10.0, -20.0}, 0.0, 180.0, 60.0, {}};  // 60 kn south from t = 0
  request.atSec = 0;
  request.sights = {{-600 * 3600.0, 40.0, 30.0, 20.0},  // 36,000 NM back: beyond a pole
                    {0.0, 35.0, 350.0, -10.0},
                    {0.0, 50.0, 60.0, 40.0}};
  const FixResult fix = computeFix(request);
  ASSERT_EQ(fix.lines.size(), 3u);
  EXPECT_EQ(lineOf(request, fix, 0).dr.latDeg, -90.0);
  for (std::size_t i = 0; i < fix.lines.size(); ++i) {
    const LineOfPosition lop = lineOf(request, fix, i);
    EXPECT_TRUE(std::isfinite(lop.apAtFixTime.latDeg) && std::isfinite(lop.apAtFixTime.lonDeg));
    EXPECT_TRUE(std::isfinite(lop.inFrame.interceptNm) && std::isfinite(lop.inFrame.znDeg));
    EXPECT_TRUE(std::isfinite(lop.onLine.latDeg) && std::isfinite(lop.onLine.lonDeg));
  }
  EXPECT_TRUE(std::isfinite(fix.position.latDeg) && std::isfinite(fix.position.lonDeg));
}

}  // namespace
}  // namespace tabrelix::fix
